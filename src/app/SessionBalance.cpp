/*
 * Stores a reply's balance in the session only when it is a string or a number whose text parses
 * as money; otherwise it returns false.
 */
#include "app/SessionBalance.h"

#include "app/KvSimpleManager.h"
#include "foundation/Json.h"
#include "foundation/Money.h"

bool SessionBalance::take(const QJsonValue &balance)
{
    if (!balance.isString() && !balance.isDouble())
        return false;
    const QString text = Json::text(balance);
    if (!Money::parse(text))
        return false;
    KvSimpleManager::sharedInstance()->balance = text;
    return true;
}
