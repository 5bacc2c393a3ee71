/*
 * Builds one scan record from a reply object: each text field goes through Json::text, and
 * forwardMoney through Json::integer, narrowed to int by a plain cast.
 */
#include "charging/ScanAllList.h"

#include "foundation/Json.h"

ScanAllList ScanAllList::fromJson(const QJsonObject &o)
{
    auto text = [&o](const char *key) { return Json::text(o.value(QLatin1String(key))); };
    ScanAllList m;
    m.codeStatus = text("codeStatus");
    m.checkCode = text("checkCode");
    m.operTime = text("operTime");
    m.stakeAddr = text("stakeAddr");
    m.equipNo = text("equipNo");
    m.amountNo = text("amountNo");
    m.failReason = text("failReason");
    m.gunNo = text("gunNo");
    m.forwardMoney = int(Json::integer(o.value(QLatin1String("forwardMoney"))));
    return m;
}
