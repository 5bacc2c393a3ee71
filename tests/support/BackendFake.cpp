/*
 * Runs an HTTP/1.1 server on loopback that stands in for the backend. accept registers each
 * socket, and readFrom parses every complete request in its buffer and records it. replyFor picks
 * the reply in a fixed order: a path route, then a queued reply for the methodName, then its
 * default, then the fallback. Each reply is serialized into a Pending at the back of the
 * connection's queue. flush writes replies from the front only while the front one is ready, so a
 * delayed or never-answered reply holds back every later reply on that connection and responses
 * leave in request order.
 */
#include "support/BackendFake.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <deque>

// A reply waiting its turn: answers on one connection leave in the order the requests came in.
struct BackendFake::Pending {
    // The full serialized response, written exactly as built.
    QByteArray bytes;
    // Set at once for plain replies and when the timer fires for delayed ones; it stays false for
    // never replies.
    bool ready = false;
    // When set, flush aborts the socket instead of writing the bytes.
    bool drop = false;
    bool close = false;
};

struct BackendFake::Connection {
    // Bytes received but not yet parsed into a complete request.
    QByteArray buffer;
    std::deque<std::shared_ptr<Pending>> queue;
};

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 410:
        return "Gone";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // Any code not listed still gets a reason phrase, so the status line always has three
        // parts.
        return "Status";
    }
}

// As a servlet container reads it: "+" is a space, then percent escapes as UTF-8; the first value of a key wins.
void decodeForm(const QByteArray &text, QMap<QString, QString> &into)
{
    // For example, "x=a+b%2Bc&x=2&y" gives x = "a b+c" and y = "". The plus is replaced before
    // percent decoding, so an escaped %2B stays a literal plus.
    if (text.isEmpty())
        return;
    for (const QByteArray &pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        const QString k = QString::fromUtf8(QByteArray::fromPercentEncoding(key));
        if (!into.contains(k))
            into.insert(k, QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
}

QByteArray serialize(const BackendFake::Reply &reply, bool close)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    // Content-Length is always sent, 0 for an empty body, so the client knows where each response
    // ends on a kept-alive connection.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    out += reply.body;
    return out;
}

} // namespace

BackendFake::BackendFake(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Unscripted methods get result "0" with an empty data array unless setFallback replaces this
    // reply.
    m_fallback = json(QJsonObject { { "result", "0" }, { "message", "no reply scripted" }, { "data", QJsonArray() } });
    connect(m_server, &QTcpServer::newConnection, this, &BackendFake::accept);
    // Port 0 lets the system pick a free port, and baseUrl reads it back. Failing to listen aborts
    // the run.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("BackendFake: cannot listen on 127.0.0.1: %s", qPrintable(m_server->errorString()));
}

BackendFake::~BackendFake()
{
    // Disconnects each socket from this object, so no disconnected signal calls forget while the
    // map is being torn down.
    for (auto &[socket, connection] : m_connections)
        socket->disconnect(this);
    m_connections.clear();
}

QUrl BackendFake::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()));
}

QList<BackendFake::RecordedRequest> BackendFake::requestsFor(const QString &methodName) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest &r : m_requests) {
        if (r.methodName == methodName)
            out.append(r);
    }
    return out;
}

bool BackendFake::waitForRequests(int n, int timeoutMs)
{
    // n is a total over all requests recorded since the last clear, not a count of new arrivals.
    return QTest::qWaitFor([&]() { return m_requests.size() >= n; }, timeoutMs);
}

void BackendFake::enqueue(const QString &methodName, Reply reply)
{
    m_queued[methodName].append(std::move(reply));
}

void BackendFake::setDefault(const QString &methodName, Reply reply)
{
    m_defaults.insert(methodName, std::move(reply));
}

void BackendFake::route(const QByteArray &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

BackendFake::Reply BackendFake::json(const QJsonValue &value, int status)
{
    Reply reply;
    reply.status = status;
    if (value.isObject())
        reply.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        reply.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        reply.body = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    return reply;
}

BackendFake::Reply BackendFake::ok(const QJsonValue &data, const QString &message)
{
    return json(QJsonObject { { "result", "1" }, { "message", message }, { "data", data } });
}

void BackendFake::accept()
{
    // Takes every waiting connection, since one newConnection signal can stand for several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections[socket] = std::make_shared<Connection>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() { forget(socket); });
        // Reads data that arrived before readyRead was connected, which would otherwise wait for
        // the next signal.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void BackendFake::forget(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // Erased first so later readFrom or flush calls for this socket return early. deleteLater is
    // used because the socket may be emitting the signal that led here.
    m_connections.erase(it);
    socket->disconnect(this);
    socket->deleteLater();
}

void BackendFake::readFrom(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // A local copy of the shared pointer keeps the Connection alive for this call even if its map
    // entry is removed.
    const std::shared_ptr<Connection> connection = it->second;
    connection->buffer += socket->readAll();

    // Loops because one read can hold several pipelined requests.
    for (;;) {
        QByteArray &buffer = connection->buffer;
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            break;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        // A bad request line gets a 400 that closes the connection. The buffer is dropped, since
        // nothing after it can be framed.
        if (requestLine.size() != 3) {
            Reply bad;
            bad.status = 400;
            bad.contentType = "text/plain";
            bad.body = "bad request line";
            auto pending = std::make_shared<Pending>();
            pending->bytes = serialize(bad, true);
            pending->ready = true;
            pending->close = true;
            connection->queue.push_back(pending);
            buffer.clear();
            break;
        }
        RecordedRequest request;
        request.method = requestLine[0];
        request.target = requestLine[1];
        const QByteArray version = requestLine[2];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // The lines were split on '\n' only, so trimming removes the trailing '\r'.
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        const qsizetype bodyStart = headEnd + 4;
        // Nothing is consumed here. With Content-Length 10 and only 6 body bytes buffered, the
        // headers are parsed again on the next read.
        if (buffer.size() < bodyStart + length)
            break; // the rest of the body is still on its way
        request.body = buffer.mid(bodyStart, length);
        buffer.remove(0, bodyStart + length);

        const qsizetype mark = request.target.indexOf('?');
        request.path = mark < 0 ? request.target : request.target.left(mark);
        // The query is decoded before the body, so for a key that appears in both, the query's
        // value wins.
        if (mark >= 0)
            decodeForm(request.target.mid(mark + 1), request.params);
        const QByteArray contentType = request.headers.value("content-type").split(';').first().trimmed().toLower();
        if (contentType == "application/x-www-form-urlencoded")
            decodeForm(request.body, request.params);
        request.methodName = request.params.value(QStringLiteral("methodName"));
        if (request.params.contains(QStringLiteral("jsonString"))) {
            const QJsonDocument doc
                = QJsonDocument::fromJson(request.params.value(QStringLiteral("jsonString")).toUtf8());
            if (doc.isObject()) {
                request.json = doc.object();
                request.jsonValue = request.json;
            } else if (doc.isArray()) {
                request.jsonValue = doc.array();
            }
        }

        const QByteArray connectionHeader = request.headers.value("connection").toLower();
        // The connection is closed when the client asks for it, or when it speaks HTTP/1.0 without
        // asking for keep-alive.
        const bool close
            = connectionHeader.contains("close") || (version == "HTTP/1.0" && !connectionHeader.contains("keep-alive"));
        const Reply reply = replyFor(request);
        auto pending = std::make_shared<Pending>();
        pending->bytes = serialize(reply, close);
        pending->drop = reply.dropConnection;
        pending->close = close;
        // Queued before any delay starts, so the reply keeps its place in line even if an earlier
        // one is still waiting.
        connection->queue.push_back(pending);
        m_requests.append(request);
        const int index = int(m_requests.size()) - 1;

        if (reply.never) {
            // stays queued until the client gives up
        } else if (reply.delayMs > 0) {
            // The timer is tied to the socket, so it is dropped if the socket is deleted first.
            QTimer::singleShot(reply.delayMs, socket, [this, socket, pending]() {
                pending->ready = true;
                flush(socket);
            });
        } else {
            pending->ready = true;
        }
        // requestReceived is emitted after the request is recorded, so its index is valid in
        // requests().
        Q_EMIT requestReceived(index);
    }
    flush(socket);
}

void BackendFake::flush(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    const std::shared_ptr<Connection> connection = it->second;
    // Stops at the first reply that is not ready, even when later ones are.
    while (!connection->queue.empty() && connection->queue.front()->ready) {
        const std::shared_ptr<Pending> pending = connection->queue.front();
        connection->queue.pop_front();
        if (pending->drop) {
            socket->abort();
            // The replies still queued behind a dropped one are discarded along with the
            // connection.
            forget(socket);
            return;
        }
        socket->write(pending->bytes);
        if (pending->close) {
            // Nothing more is written after a closing reply.
            socket->disconnectFromHost();
            return;
        }
    }
}

BackendFake::Reply BackendFake::replyFor(const RecordedRequest &request)
{
    if (auto route = m_routes.constFind(request.path); route != m_routes.constEnd())
        return (*route)(request);
    auto queued = m_queued.find(request.methodName);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->takeFirst();
    return m_defaults.value(request.methodName, m_fallback);
}
