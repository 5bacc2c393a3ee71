/*
 * Splits a payment order text into named fields. parse cuts the text on each "&" outside double
 * quotes and keeps each key=value pair with a non-empty key. It strips the quotes from a value or
 * decodes its escapes, then adds the string fields of a biz_content JSON object without overriding
 * top-level keys. amount and subject each choose between two alternative keys.
 */
#include "services/PaymentOrder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
QString unquoted(const QString &raw)
{
    // A quoted value is taken literally, escapes and all; only unquoted values get "+" read as a
    // space and percent-decoding.
    if (raw.size() >= 2 && raw.startsWith(QLatin1Char('"')) && raw.endsWith(QLatin1Char('"')))
        return raw.mid(1, raw.size() - 2);
    QByteArray bytes = raw.toUtf8();
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}
} // namespace

PaymentOrder PaymentOrder::parse(const QString &orderString)
{
    PaymentOrder order;
    // "&" inside a quoted value belongs to the value.
    QStringList pairs;
    QString current;
    bool quoted = false;
    for (const QChar c : orderString) {
        // The quote mark itself stays in the pair, so unquoted() can still see it.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('&') && !quoted) {
            pairs << current;
            current.clear();
        } else {
            current += c;
        }
    }
    pairs << current;
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // Pairs with no "=" (eq -1) or an empty key (eq 0) are dropped.
        if (eq <= 0)
            continue;
        // A repeated key keeps its last value, because insert replaces.
        order.m_fields.insert(pair.left(eq).trimmed(), unquoted(pair.mid(eq + 1).trimmed()));
    }
    const QJsonObject business
        = QJsonDocument::fromJson(order.m_fields.value(QStringLiteral("biz_content")).toUtf8()).object();
    for (auto it = business.begin(); it != business.end(); ++it) {
        // Non-string JSON values, such as numbers or nested objects, are not copied.
        if (it.value().isString() && !order.m_fields.contains(it.key()))
            order.m_fields.insert(it.key(), it.value().toString());
    }
    return order;
}

QString PaymentOrder::amount() const
{
    const QString fee = value(QStringLiteral("total_fee"));
    return fee.isEmpty() ? value(QStringLiteral("total_amount")) : fee;
}

QString PaymentOrder::subject() const
{
    const QString subject = value(QStringLiteral("subject"));
    return subject.isEmpty() ? value(QStringLiteral("body")) : subject;
}
