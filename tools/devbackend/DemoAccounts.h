#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace DemoAccounts {
// The account that a request names, by its mobile number (the key of accounts) or by its consumer number; nothing
// for an empty or unknown one.
QJsonObject *find(const QString &mobileOrConsNo, QHash<QString, QJsonObject> &accounts);
} // namespace DemoAccounts
