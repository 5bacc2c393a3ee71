#pragma once

#include <QJsonValue>

// The account balance the session keeps, as the wallet, the charge-code purchase and the balance refresh after a
// WeChat payment take it from their replies: one rule for all of them.
class SessionBalance {
public:
    // The session takes a reply's balance (a text exactly as sent, a number as its text) when it reads as an amount
    // of money, and true is returned. "", "abc", "1e309", a missing value or anything else that is no amount says
    // nothing about the money: the known balance stays.
    static bool take(const QJsonValue &balance);
};
