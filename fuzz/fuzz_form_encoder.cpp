// The form encoder: only unreserved characters stay raw, and decoding its output gives the pairs back.
#include "FuzzInput.h"
#include "net/HttpClient.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Pairs separated by NUL bytes: key, value, key, value, ...
    const QList<QByteArray> parts = FuzzInput::bytes(data, size).split('\0');
    HttpClient::Parameters params;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        params.insert(QString::fromUtf8(parts[i]), QString::fromUtf8(parts[i + 1]));

    const QByteArray encoded = HttpClient::formEncode(params);
    for (const char c : encoded) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || QByteArrayView("-_.~%&=[]").contains(c);
        FuzzInput::require(allowed);
    }

    HttpClient::Parameters decoded;
    if (!encoded.isEmpty()) {
        for (const QByteArray &pair : encoded.split('&')) {
            const qsizetype eq = pair.indexOf('=');
            FuzzInput::require(eq >= 0);
            decoded.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
        }
    }
    FuzzInput::require(decoded == params);

    // The query rule: one separator between the address and the pairs.
    const QByteArray url = HttpClient::urlWithQuery(QStringLiteral("http://h/p?m=1"), encoded);
    FuzzInput::require(encoded.isEmpty() || url.endsWith("&" + encoded));
    return 0;
}
