/*
 * Turns a charge-code state into its two-digit code and its display line, and reads a state from
 * the "isEffect" text as its integer value.
 */
#include "charging/ChargeCodeState.h"

#include "foundation/TextValue.h"

QString ChargeCodeState::code(qint64 state)
{
    // Width 2, base 10, padded with '0': state 3 gives "03" and 12 gives "12".
    return QStringLiteral("%1").arg(state, 2, 10, QLatin1Char('0'));
}

QString ChargeCodeState::stateLine(qint64 state)
{
    switch (state) {
    case NotCharged:
        return QStringLiteral("未充电");
    case Charged:
        return QStringLiteral("已充电");
    case Expired:
        return QStringLiteral("已过期");
    case Cancelled:
        return QStringLiteral("已取消");
    case NotPaid:
        return QStringLiteral("未支付");
    default:
        return {};
    }
}

qint64 ChargeCodeState::of(const QString &isEffect)
{
    return TextValue::integerValue(isEffect);
}
