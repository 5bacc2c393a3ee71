/*
 * Turns objects from the bill query into AccountDetail records and derives each record's sign and
 * icon from its businessType. Text fields use Json::text, amounts use Money::of, and the counters
 * use the clamped int32 below.
 */
#include "wallet/AccountDetail.h"

#include "foundation/Json.h"
#include "foundation/TextValue.h"

namespace {
// Json::integer yields 64 bits, so values out of range are clamped, not wrapped: 3000000000
// becomes 2147483647.
qint32 int32(const QJsonValue &value)
{
    return qint32(qBound(qint64(INT32_MIN), Json::integer(value), qint64(INT32_MAX)));
}
} // namespace

AccountDetail AccountDetail::fromDictionary(const QJsonObject &d)
{
    // Looked up by Latin-1 keys: no key text is made for the members that are there.
    const auto at = [&d](const char *key) { return d.value(QLatin1String(key)); };
    AccountDetail m;
    m.rcvType = Json::text(at("rcvType"));
    m.rcvDate = Json::text(at("rcvDate"));
    m.balance = Money::of(at("balance"));
    m.page = int32(at("page"));
    m.pageSize = int32(at("pageSize"));
    m.businessType = Json::text(at("businessType"));
    m.consId = Json::text(at("consId"));
    m.logicNo = Json::text(at("logicNo"));
    m.rcvAmt = Money::of(at("rcvAmt"));
    m.tradeSn = Json::text(at("tradeSn"));
    m.rcvId = int32(at("rcvId"));
    m.typeCode = Json::text(at("typeCode"));
    return m;
}

QList<AccountDetail> AccountDetail::listFrom(const QJsonValue &data)
{
    const QList<QJsonObject> items = Json::objects(data);
    QList<AccountDetail> list;
    // Reserved once, since each object yields exactly one record.
    list.reserve(items.size());
    for (const QJsonObject &item : items)
        list.append(fromDictionary(item));
    return list;
}

// businessType is text read as an integer: "02" gives 2 and a minus, and "01" gives a plus.
QString AccountDetail::kindSign() const
{
    const qint64 kind = TextValue::integerValue(businessType);
    return kind == 2 || kind == 3 ? QStringLiteral("-") : QStringLiteral("+");
}

// Only kinds 1 and 2 have their own icons; every other kind, 3 included, shows the code icon.
QString AccountDetail::kindIcon() const
{
    switch (TextValue::integerValue(businessType)) {
    case 1:
        return QStringLiteral("mine_account_item_saving.png");
    case 2:
        return QStringLiteral("mine_account_item_charge.png");
    default:
        return QStringLiteral("mine_account_item_code.png");
    }
}
