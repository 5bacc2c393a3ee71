/*
 * Builds GET and POST requests from form parameters and hands each to one shared transport as an
 * HttpOperation parented to the client. The operation then owns timeouts, reply checks and
 * callbacks; the client only encodes, starts, cancels and tears down. Timeout, deadline and body
 * cap are read when a request starts, so changing them later leaves running requests alone.
 */
#include "net/HttpClient.h"

#include "net/HttpTransport.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Percent-escapes UTF-8 bytes outside the unreserved set, so a space becomes "%20"; keys also keep
// "[" and "]", so "ids[]" stays as written.
void appendEscaped(QByteArray &out, const QString &text, bool key)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    // Reserves the worst case of three output bytes per input byte.
    out.reserve(out.size() + utf8.size() * 3);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-'
            || b == '_' || b == '.' || b == '~';
        if (unreserved || (key && (b == '[' || b == ']'))) {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
}

} // namespace

HttpClient::HttpClient(QObject *parent)
    : QObject(parent)
    , m_transport(new HttpTransport(this))
{
}

HttpClient::~HttpClient()
{
    // Operations end first, while the transport their transfers run on still exists.
    qDeleteAll(findChildren<HttpOperation *>(Qt::FindDirectChildrenOnly));
    // Deleted by hand after the operations, since the destructor order matters here.
    delete m_transport;
}

void HttpClient::cancelAll()
{
    // Only direct children are operations this client started; each cancelled one deletes itself
    // later, without calling back.
    const auto operations = findChildren<HttpOperation *>(Qt::FindDirectChildrenOnly);
    for (HttpOperation *operation : operations)
        operation->cancel();
}

HttpClient *HttpClient::shared()
{
    // QPointer lets a destroyed client be made again on the next call; the application object owns
    // it.
    static QPointer<HttpClient> client;
    if (!client)
        client = new HttpClient(QCoreApplication::instance());
    return client;
}

// Example: {"b": "x y", "a": "1"} gives "a=1&b=x%20y"; an empty map gives an empty array.
QByteArray HttpClient::formEncode(const Parameters &params)
{
    QByteArray out;
    // QMap keeps its keys in ascending order already.
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!out.isEmpty())
            out += '&';
        appendEscaped(out, it.key(), true);
        out += '=';
        appendEscaped(out, it.value(), false);
    }
    return out;
}

QByteArray HttpClient::urlWithQuery(const QString &url, const QByteArray &query)
{
    QByteArray text = url.toUtf8();
    if (query.isEmpty())
        return text;
    text += text.contains('?') ? '&' : '?';
    text += query;
    return text;
}

HttpOperation *HttpClient::get(
    const QString &url, const Parameters &params, const QObject *context, Success success, Failure failure)
{
    return start(
        "GET", urlWithQuery(url, formEncode(params)), QByteArray(), context, std::move(success), std::move(failure));
}

HttpOperation *HttpClient::getBytes(
    const QString &url, const Parameters &params, const QObject *context, BytesSuccess success, Failure failure)
{
    // Passes an empty JSON callback and the bytes callback; the operation takes the bytes path
    // whenever a bytes callback is set.
    return start("GET", urlWithQuery(url, formEncode(params)), QByteArray(), context, {}, std::move(failure),
        std::move(success));
}

HttpOperation *HttpClient::post(
    const QString &url, const Parameters &params, const QObject *context, Success success, Failure failure)
{
    return start("POST", url.toUtf8(), formEncode(params), context, std::move(success), std::move(failure));
}

HttpOperation *HttpClient::start(const QByteArray &method, const QByteArray &url, const QByteArray &body,
    const QObject *context, Success success, Failure failure, BytesSuccess bytes)
{
    // Tolerant parsing keeps our escapes byte for byte; it only repairs what callers wrote raw in the address.
    const QUrl qurl = QUrl::fromEncoded(url, QUrl::TolerantMode);
    // Parenting the operation to the client is what lets cancelAll() and the destructor find it.
    auto *operation = new HttpOperation(qurl, context, std::move(success), std::move(failure), this);
    operation->m_bytesSuccess = std::move(bytes);
    // The transfer is created with the current body cap and given to the operation together with
    // the current idle timeout and deadline.
    operation->start(m_transport->send(method, qurl, body, m_maxBodyBytes, operation), m_timeoutMs, m_deadlineMs);
    return operation;
}
