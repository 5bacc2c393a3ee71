/*
 * Holds the status codes, the shared-client lookup and the result parsing common to payment
 * clients. shared() returns the installed client while it is alive, and otherwise a desktop client
 * parented to the application. resultFromUrl turns a returning URL's query, either JSON or
 * key=value pairs, into the same three-key dictionary that resultDictionary builds.
 */
#include "services/PaymentClient.h"

#include "services/DesktopPaymentClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

const QString PaymentClient::kPaid = QStringLiteral("9000");
const QString PaymentClient::kCancelled = QStringLiteral("6001");
const QString PaymentClient::kFailed = QStringLiteral("4000");

namespace {
QPointer<PaymentClient> &installed()
{
    // A QPointer, so when an installed client is deleted shared() falls back to the desktop client
    // instead of returning a dangling pointer.
    static QPointer<PaymentClient> client;
    return client;
}

// The status may sit at the top or in a nested "memo" object, spelt either way.
QVariantMap findResult(const QJsonObject &object)
{
    for (const QString &key : { QStringLiteral("resultStatus"), QStringLiteral("ResultStatus") }) {
        if (object.contains(key)) {
            const QJsonValue status = object.value(key);
            // A numeric status is turned into text, e.g. 9000 becomes "9000", so callers can
            // compare it with kPaid.
            return PaymentClient::resultDictionary(
                status.isString() ? status.toString() : QString::number(status.toInteger()),
                object.value(QStringLiteral("memo")).toString(), object.value(QStringLiteral("result")).toString());
        }
    }
    // The top level's own keys are checked first. After that the search goes depth-first, and the
    // first nested object that yields a status wins.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isObject()) {
            const QVariantMap inner = findResult(it.value().toObject());
            if (!inner.isEmpty())
                return inner;
        }
    }
    return {};
}
} // namespace

PaymentClient *PaymentClient::shared()
{
    if (installed())
        return installed();
    static QPointer<PaymentClient> desktop;
    // Made once and made again only after it has been deleted; the application parent owns it.
    if (!desktop)
        desktop = new DesktopPaymentClient(QCoreApplication::instance());
    return desktop;
}

void PaymentClient::setShared(PaymentClient *client)
{
    installed() = client;
}

PaymentClient::PaymentClient(QObject *parent)
    : QObject(parent)
{
}

PaymentClient::~PaymentClient() = default;

QVariantMap PaymentClient::resultDictionary(const QString &status, const QString &memo, const QString &result)
{
    return { { QStringLiteral("resultStatus"), status }, { QStringLiteral("memo"), memo },
        { QStringLiteral("result"), result } };
}

QVariantMap PaymentClient::resultFromUrl(const QUrl &url)
{
    const QString query = url.query(QUrl::FullyDecoded);
    // A decoded query that starts with "{" is read as JSON; invalid JSON gives an empty object and
    // so a failed result.
    if (query.trimmed().startsWith(QLatin1Char('{'))) {
        const QVariantMap found = findResult(QJsonDocument::fromJson(query.toUtf8()).object());
        return found.isEmpty() ? resultDictionary(kFailed) : found;
    }
    const QUrlQuery items(url);
    const QString status = items.queryItemValue(QStringLiteral("resultStatus"), QUrl::FullyDecoded);
    // A query without resultStatus gives a failed result.
    if (status.isEmpty())
        return resultDictionary(kFailed);
    return resultDictionary(status, items.queryItemValue(QStringLiteral("memo"), QUrl::FullyDecoded),
        items.queryItemValue(QStringLiteral("result"), QUrl::FullyDecoded));
}
