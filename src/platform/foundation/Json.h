#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// JSON reading and writing as the phone platform does it, and the readers the app compares reply values with.
namespace Json {
// An object, an array, or a bare scalar when the whole body is valid JSON. Empty or invalid → nullopt and error.
std::optional<QJsonValue> parse(const QByteArray &body, QString *error = nullptr);

// Two-space indent, one member a line as "key" : value, "/" as "\/", non-ASCII as is; empty containers as
// "{\n\n}" and "[\n\n]".
QString prettyString(const QJsonObject &object);
QString prettyString(const QJsonArray &array);
QString prettyString(const QJsonValue &value);
// The same escaping without white space.
QString compactString(const QJsonObject &object);
QString compactString(const QJsonArray &array);
QString compactString(const QJsonValue &value);

// A text as is, a number as its decimal text, a Boolean "1"/"0"; anything else empty.
QString text(const QJsonValue &value);
// A text's leading integer, a number truncated, a Boolean 1/0; anything else 0.
qint64 integer(const QJsonValue &value);
QJsonObject object(const QJsonValue &value);
QJsonArray array(const QJsonValue &value);
// The objects of a list, in order: what every reply list is read through, so that an item that is not an object
// (a number, a text, null, a Boolean, a list) makes no record. Anything but a list gives none.
QList<QJsonObject> objects(const QJsonValue &list);
} // namespace Json
