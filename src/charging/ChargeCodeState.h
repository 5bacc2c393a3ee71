#pragma once

#include <QString>

// The states of a charge-code order ("isEffect"). Lists choose by the integer value of the text, taken whole: a
// value past the known states is no state, however its low bits read; the state line is set only when the text is
// the two-digit code itself.
class ChargeCodeState {
public:
    static constexpr int NotCharged = 1;
    static constexpr int Charged = 2;
    static constexpr int Expired = 3;
    static constexpr int Cancelled = 4;
    static constexpr int NotPaid = 6;

    // "01" ... "06".
    static QString code(qint64 state);
    // "未充电", "已充电", "已过期", "已取消", "未支付"; empty for any other state.
    static QString stateLine(qint64 state);
    static qint64 of(const QString &isEffect);
    static bool isExactly(const QString &isEffect, qint64 state) { return isEffect == code(state); }
};
