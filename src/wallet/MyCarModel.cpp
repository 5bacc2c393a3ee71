/*
 * Fills a MyCarModel from one JSON object. Every field but balance is read as text through
 * Json::text; balance goes through Money::of. dictionaryToJson ignores the model's own fields and
 * formats only the object it is given.
 */
#include "wallet/MyCarModel.h"

#include "foundation/Json.h"

MyCarModel MyCarModel::fromDictionary(const QJsonObject &d)
{
    MyCarModel m;
    const auto text = [&d](const char *key) { return Json::text(d.value(QLatin1String(key))); };
    m.mobile = text("mobile");
    m.cardNo = text("cardNo");
    m.pageSize = text("pageSize");
    m.page = text("page");
    // balance gets the raw JSON value, so Money::of does its own conversion instead of reading
    // text.
    m.balance = Money::of(d.value(QLatin1String("balance")));
    m.cardStatus = text("cardStatus");
    m.operTime = text("operTime");
    m.cardAddr = text("cardAddr");
    m.alnum = text("alnum");
    m.tradMoney = text("tradMoney");
    m.tradTime = text("tradTime");
    m.tradeSn = text("tradeSn");
    m.stakeAddr = text("stakeAddr");
    m.measureModel = text("measureModel");
    return m;
}

QString MyCarModel::dictionaryToJson(const QJsonObject &dictionary) const
{
    return Json::prettyString(dictionary);
}
