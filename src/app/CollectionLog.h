#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The text form arrays and dictionaries print in diagnostics.
class CollectionLog {
public:
    // "(\n", then "\t<element>,\n" for each element, then ")".
    static QString descriptionWithLocale(const QJsonArray &array);
    // "{\n", then "\t<key> = <value>;\n" for each pair, then "}\n".
    static QString descriptionWithLocale(const QJsonObject &object);
};
