#pragma once

#include <QJsonObject>
#include <QString>

// The card transactions and the unbinding build their request address themselves: the backend address,
// "methodName=…&jsonString=" and the arguments as pretty-printed JSON, escaped for a URL.
class CardRequestAddress {
public:
    // Escapes what may not stand in a URL (spaces, quotes, braces, "%", line breaks, anything outside ASCII)
    // and, so that no value can split the query or change another member, also "&", "=", "?", "#" and "+".
    // Other reserved characters (":", "/", ",", ";", "@", "$") stay as they are.
    static QString escape(const QString &value);
    // kAppInfoURL + "methodName=<methodName>&jsonString=" + the escaped JSON text of args.
    static QString build(const QString &methodName, const QJsonObject &args);
};
