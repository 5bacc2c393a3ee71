/*
 * Renders JSON arrays and objects as bracketed, tab-prefixed text, recursing into nested
 * containers.
 */
#include "app/CollectionLog.h"

#include "foundation/Json.h"

namespace {
// Nested containers are not re-indented. JSON null prints as <null> and other scalars as
// Json::text gives them, so the array [null] gives "(\n\t<null>,\n)".
QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Array:
        return CollectionLog::descriptionWithLocale(value.toArray());
    case QJsonValue::Object:
        return CollectionLog::descriptionWithLocale(value.toObject());
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    default:
        return Json::text(value);
    }
}
} // namespace

QString CollectionLog::descriptionWithLocale(const QJsonArray &array)
{
    QString out = QStringLiteral("(\n");
    for (const QJsonValue &v : array)
        out += u'\t' + describe(v) + QStringLiteral(",\n");
    out += u')';
    return out;
}

QString CollectionLog::descriptionWithLocale(const QJsonObject &object)
{
    QString out = QStringLiteral("{\n");
    for (auto it = object.begin(); it != object.end(); ++it)
        out += u'\t' + it.key() + QStringLiteral(" = ") + describe(it.value()) + QStringLiteral(";\n");
    // Unlike the array form, the object form ends with a newline, so an object nested in an array
    // is followed by "}\n,\n".
    out += QStringLiteral("}\n");
    return out;
}
