/*
 * Builds the address of card requests. escape percent-encodes the UTF-8 bytes of a value and
 * leaves letters, digits and the listed punctuation as they are. build joins the backend address,
 * the escaped method name and the escaped JSON of the arguments.
 */
#include "wallet/CardRequestAddress.h"

#include "app/AppConfig.h"
#include "app/TqTools.h"

namespace {
bool keptAsIs(char c)
{
    // Bytes of non-ASCII characters match none of these ranges or cases, so they are always
    // escaped.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
    case ':':
    case '/':
    case ',':
    case ';':
    case '@':
    case '$':
        return true;
    default:
        return false;
    }
}
} // namespace

QString CardRequestAddress::escape(const QString &value)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QString out;
    // The worst case is three characters per byte, "%XX".
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (keptAsIs(c)) {
            out += QLatin1Char(c);
        } else {
            // The unsigned cast keeps the shift and mask within 0–15 for bytes above 0x7F; for
            // example a space becomes "%20" and "&" becomes "%26".
            const auto b = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

QString CardRequestAddress::build(const QString &methodName, const QJsonObject &args)
{
    return QStringLiteral("%1methodName=%2&jsonString=%3")
        .arg(AppConfig::kAppInfoURL(), escape(methodName),
            escape(TqTools::shanreQueltInstance()->dictionaryToJson(args)));
}
