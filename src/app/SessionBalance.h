#pragma once

#include <QJsonValue>

// The account balance the session keeps, as the wallet and purchase replies give it.
class SessionBalance {
public:
    // The session takes a reply's balance (a text exactly as sent, a number as its text) when it reads as an amount
    // of money, and true is returned. "", "abc", "1e309", a missing value or anything else that is no amount says
    // nothing about the money: the known balance stays.
    static bool take(const QJsonValue &balance);
};
