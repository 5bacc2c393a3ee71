#pragma once

#include "net/HttpError.h"
#include "net/HttpOperation.h"

#include <QMap>
#include <QObject>

class HttpTransport;

// GET and POST with form-encoded parameters and JSON replies. Callbacks run on the main thread, and only while
// their context object lives (when it goes, the request is aborted).
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Parameters = QMap<QString, QString>;
    using Success = HttpOperation::Success;
    using Failure = HttpOperation::Failure;
    using BytesSuccess = HttpOperation::BytesSuccess;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    static HttpClient *shared();

    // The parameters go into the query, after "&" when the address already holds a "?".
    HttpOperation *get(
        const QString &url, const Parameters &params, const QObject *context, Success success, Failure failure);
    // get() for a reply its caller reads itself: the same status and content-type rules, the body handed over
    // unparsed (a reply too large to go through a QJsonDocument first).
    HttpOperation *getBytes(
        const QString &url, const Parameters &params, const QObject *context, BytesSuccess success, Failure failure);
    // The parameters go form-encoded into the body; the address is used as it is.
    HttpOperation *post(
        const QString &url, const Parameters &params, const QObject *context, Success success, Failure failure);

    // Pairs sorted by key, "key=value" percent-escaped as UTF-8, joined by "&".
    static QByteArray formEncode(const Parameters &params);
    // The address text with the query appended by the rule get() uses.
    static QByteArray urlWithQuery(const QString &url, const QByteArray &query);

    // Ends every request in flight; none of their callbacks runs.
    void cancelAll();

    // Idle timeout of the requests started from now on; 0 means none.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }
    // Overall deadline of the requests started from now on, however steadily their bytes come; 0 means none.
    void setDeadlineMs(int ms) { m_deadlineMs = ms; }
    int deadlineMs() const { return m_deadlineMs; }
    // Largest decoded reply body of the requests started from now on; a larger one fails them and is dropped.
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }

    // A 50,000-station list is about 21 MiB written compactly (38 MiB pretty-printed with every Chinese character
    // escaped); the cap leaves room above both and stops a reply that would take the machine's memory.
    static constexpr qint64 kDefaultMaxBodyBytes = qint64(64) << 20;
    // Three minutes: the largest list arrives within it at about 1 Mbit/s, and a person has given up long before.
    static constexpr int kDefaultDeadlineMs = 180000;

private:
    HttpOperation *start(const QByteArray &method, const QByteArray &url, const QByteArray &body,
        const QObject *context, Success success, Failure failure, BytesSuccess bytes = {});

    HttpTransport *m_transport;
    int m_timeoutMs = 60000;
    int m_deadlineMs = kDefaultDeadlineMs;
    qint64 m_maxBodyBytes = kDefaultMaxBodyBytes;
};
