// Reply bodies through the JSON reader, the value readers and back through both writers.
#include "FuzzInput.h"
#include "foundation/Json.h"

#include <QJsonDocument>

namespace {
void readAll(const QJsonValue &value, int depth)
{
    Json::text(value);
    Json::integer(value);
    if (depth > 64)
        return;
    if (value.isObject()) {
        const QJsonObject object = Json::object(value);
        for (auto it = object.begin(); it != object.end(); ++it)
            readAll(it.value(), depth + 1);
    } else if (value.isArray()) {
        for (const QJsonValue &item : Json::array(value))
            readAll(item, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = FuzzInput::bytes(data, size);
    QString error;
    const std::optional<QJsonValue> value = Json::parse(body, &error);
    if (!value) {
        FuzzInput::require(!error.isEmpty());
        return 0;
    }
    readAll(*value, 0);
    // What the writers make must read back as the same value.
    for (const QString &text : {Json::compactString(*value), Json::prettyString(*value)}) {
        const std::optional<QJsonValue> again = Json::parse(text.toUtf8());
        FuzzInput::require(again.has_value());
        FuzzInput::require(*again == *value);
    }
    return 0;
}
