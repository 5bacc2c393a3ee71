#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A real HTTP/1.1 server on 127.0.0.1 (port chosen by the system) that stands in for the backend: it records every
// request as it arrived and answers with scripted replies, by methodName or by path.
class BackendFake : public QObject {
    Q_OBJECT
public:
    struct RecordedRequest {
        QByteArray method;
        QByteArray target; // exactly as on the request line
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        QMap<QString, QString> params; // from the query and, for form posts, the body
        QString methodName;
        QJsonObject json; // "jsonString" when it holds an object
        QJsonValue jsonValue;
    };

    struct Reply {
        int status = 200;
        QByteArray contentType = "application/json;charset=UTF-8"; // empty: no Content-Type header
        QByteArray body;
        int delayMs = 0;
        bool dropConnection = false; // closes the connection instead of answering
        bool never = false; // keeps the request waiting for good
    };
    using Handler = std::function<Reply(const RecordedRequest &)>;

    explicit BackendFake(QObject *parent = nullptr);
    ~BackendFake() override;

    QUrl baseUrl() const;

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsFor(const QString &methodName) const;
    // Forgets the recorded requests; scripted replies stay.
    void clear() { m_requests.clear(); }
    // Waits (spinning the event loop) until at least n requests have arrived.
    bool waitForRequests(int n, int timeoutMs = 5000);

    // One-off replies, used in order before the default.
    void enqueue(const QString &methodName, Reply reply);
    void setDefault(const QString &methodName, Reply reply);
    // For methods with nothing scripted.
    void setFallback(Reply reply) { m_fallback = std::move(reply); }
    // Requests for this path go to the handler instead of the methodName table.
    void route(const QByteArray &path, Handler handler);

    static Reply json(const QJsonValue &value, int status = 200);
    static Reply ok(const QJsonValue &data, const QString &message = QStringLiteral("成功"));

Q_SIGNALS:
    void requestReceived(int index);

private:
    struct Pending;
    struct Connection;
    void accept();
    void readFrom(QTcpSocket *socket);
    void flush(QTcpSocket *socket);
    void forget(QTcpSocket *socket);
    Reply replyFor(const RecordedRequest &request);

    QTcpServer *m_server;
    std::map<QTcpSocket *, std::shared_ptr<Connection>> m_connections;
    QList<RecordedRequest> m_requests;
    QMap<QString, QList<Reply>> m_queued;
    QMap<QString, Reply> m_defaults;
    QMap<QByteArray, Handler> m_routes;
    Reply m_fallback;
};
