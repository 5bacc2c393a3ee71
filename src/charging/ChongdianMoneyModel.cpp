/*
 * Reads one charge record from its JSON object. The type code and the measure model go through
 * Json::integer and are narrowed to int, and every other field goes through Json::text of the key
 * with the same name.
 */
#include "charging/ChongdianMoneyModel.h"

#include "foundation/Json.h"

ChongdianMoneyModel ChongdianMoneyModel::fromJson(const QJsonObject &o)
{
    // Shortens the sixteen text reads below.
    auto text = [&o](const char *key) { return Json::text(o.value(QLatin1String(key))); };
    ChongdianMoneyModel m;
    m.typeCode = int(Json::integer(o.value(QLatin1String("typeCode"))));
    m.measureModel = int(Json::integer(o.value(QLatin1String("measureModel"))));
    m.verifyCode = text("verifyCode");
    m.obtainFrom = text("obtainFrom");
    m.updateTime = text("updateTime");
    m.rcvAmt = text("rcvAmt");
    m.stakeAddr = text("stakeAddr");
    m.expireTime = text("expireTime");
    m.tradMoney = text("tradMoney");
    m.refundMoney = text("refundMoney");
    m.isEffect = text("isEffect");
    m.orderNo = text("orderNo");
    m.payMoney = text("payMoney");
    m.rcvTime = text("rcvTime");
    m.tradTime = text("tradTime");
    m.chareType = text("chareType");
    m.refundFalg = text("refundFalg");
    m.physicNo = text("physicNo");
    return m;
}
