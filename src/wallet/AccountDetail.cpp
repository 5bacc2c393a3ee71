#include "wallet/AccountDetail.h"

#include "foundation/Json.h"
#include "foundation/TextValue.h"

#include <cmath>

namespace {
// A reply number in cents. Most amounts have at most two decimals and convert directly; a value that sits
// on a half cent goes through its decimal text so that it rounds as written.
Money::Cents cents(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double scaled = value.toDouble() * 100.0;
        if (std::isfinite(scaled) && std::fabs(scaled) < 1e15) {
            const double frac = std::fabs(scaled - std::trunc(scaled));
            if (std::fabs(frac - 0.5) > 1e-6)
                return Money::Cents(std::llround(scaled));
        }
    }
    return Money::centsOf(value);
}

qint32 int32(const QJsonValue &value)
{
    return qint32(qBound(qint64(INT32_MIN), Json::integer(value), qint64(INT32_MAX)));
}
} // namespace

AccountDetail AccountDetail::fromDictionary(const QJsonObject &dictionary)
{
    AccountDetail d;
    // One pass over the members; keys are matched on their length first.
    for (auto it = dictionary.begin(), end = dictionary.end(); it != end; ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        switch (key.size()) {
        case 4:
            if (key == QLatin1String("page"))
                d.page = int32(value);
            break;
        case 5:
            if (key == QLatin1String("rcvId"))
                d.rcvId = int32(value);
            break;
        case 6:
            if (key == QLatin1String("consId"))
                d.consId = Json::text(value);
            else if (key == QLatin1String("rcvAmt"))
                d.rcvAmt = cents(value);
            break;
        case 7:
            if (key == QLatin1String("rcvType"))
                d.rcvType = Json::text(value);
            else if (key == QLatin1String("rcvDate"))
                d.rcvDate = Json::text(value);
            else if (key == QLatin1String("balance"))
                d.balance = cents(value);
            else if (key == QLatin1String("logicNo"))
                d.logicNo = Json::text(value);
            else if (key == QLatin1String("tradeSn"))
                d.tradeSn = Json::text(value);
            break;
        case 8:
            if (key == QLatin1String("pageSize"))
                d.pageSize = int32(value);
            else if (key == QLatin1String("typeCode"))
                d.typeCode = Json::text(value);
            break;
        case 12:
            if (key == QLatin1String("businessType"))
                d.businessType = Json::text(value);
            break;
        default:
            break;
        }
    }
    return d;
}

QList<AccountDetail> AccountDetail::listFrom(const QJsonArray &data)
{
    QList<AccountDetail> list;
    list.reserve(data.size());
    for (const QJsonValue &v : data)
        if (v.isObject())
            list.append(fromDictionary(v.toObject()));
    return list;
}

QString AccountDetail::kindSign() const
{
    const qint64 kind = TextValue::integerValue(businessType);
    return kind == 2 || kind == 3 ? QStringLiteral("-") : QStringLiteral("+");
}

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
