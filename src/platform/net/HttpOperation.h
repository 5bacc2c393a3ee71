#pragma once

#include "foundation/Scheduler.h"
#include "net/HttpError.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class HttpTransfer;

// One request in flight. Deletes itself (deleteLater) once it has finished or was cancelled; hold it in a QPointer.
class HttpOperation : public QObject {
    Q_OBJECT
public:
    using Success = std::function<void(HttpOperation *, const QJsonValue &reply)>;
    using Failure = std::function<void(HttpOperation *, const HttpError &)>;
    // The body of a reply that passed the status and content-type checks, not parsed: its reader decides.
    using BytesSuccess = std::function<void(HttpOperation *, const QByteArray &body)>;

    ~HttpOperation() override;

    // Aborts the request; neither callback runs afterwards.
    void cancel();
    bool isFinished() const { return m_finished; }
    bool isCancelled() const { return m_cancelled; }
    // The HTTP status, 0 until one arrived.
    int statusCode() const { return m_statusCode; }
    QUrl url() const { return m_url; }
    // Replaces the idle timeout, counted from now. The overall deadline set when the request started stays.
    void setTimeoutMs(int ms);

private:
    friend class HttpClient;
    HttpOperation(const QUrl &url, const QObject *context, Success success, Failure failure, QObject *parent);
    void start(HttpTransfer *transfer, int timeoutMs, int deadlineMs);

    void noteActivity();
    void checkTimeout();
    void timeOut();
    void stopTimers();
    void transferFinished();
    void detachTransfer();
    void finish();
    void succeed(const QJsonValue &reply);
    void succeedWithBytes(const QByteArray &body);
    void fail(HttpError error);

    QUrl m_url;
    Success m_success;
    BytesSuccess m_bytesSuccess;
    Failure m_failure;
    QPointer<HttpTransfer> m_transfer;
    int m_timeoutMs = 0;
    QPointer<Scheduler> m_scheduler;
    Scheduler::TimerId m_idleTimer = 0;
    Scheduler::TimerId m_deadlineTimer = 0;
    qint64 m_lastActivity = 0;
    int m_statusCode = 0;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_counted = false;
};
