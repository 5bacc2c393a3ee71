// The integer and truth readers over any text, lone surrogates included.
#include "FuzzInput.h"
#include "foundation/Json.h"
#include "foundation/TextValue.h"

#include <QJsonValue>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : {FuzzInput::utf16(data, size), QString::fromUtf8(FuzzInput::bytes(data, size))}) {
        const qint64 n = TextValue::integerValue(text);
        TextValue::boolValue(text);
        // A text reads the same through the reply reader as through the platform's rule.
        FuzzInput::require(Json::integer(QJsonValue(text)) == n);
        FuzzInput::require(Json::text(QJsonValue(text)) == text);
    }
    if (size >= sizeof(double)) {
        double d;
        memcpy(&d, data, sizeof d);
        const QString printed = TextValue::numberText(d);
        TextValue::truncated(d);
        Json::text(QJsonValue(d));
        Json::integer(QJsonValue(d));
        FuzzInput::require(!printed.isEmpty());
    }
    return 0;
}
