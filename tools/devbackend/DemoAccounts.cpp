/*
 * Finds an account by its mobile-number key or its stored consNo, scanning all; an empty key finds
 * nothing.
 */
#include "DemoAccounts.h"

QJsonObject *DemoAccounts::find(const QString &key, QHash<QString, QJsonObject> &accounts)
{
    if (key.isEmpty())
        return nullptr;
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        if (it.key() == key || it->value(QStringLiteral("consNo")).toString() == key)
            return &it.value();
    }
    return nullptr;
}
