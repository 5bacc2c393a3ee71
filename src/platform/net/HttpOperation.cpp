/*
 * Tracks one HTTP request from start to a single outcome: the transfer's result is checked for
 * transport errors, status, content type and JSON shape, then exactly one of the success, bytes or
 * failure callbacks runs, unless the request is cancelled. An idle timer and an overall deadline
 * from the scheduler can end it first. Every ending goes through finish(), which stops the timers,
 * releases the activity count once and schedules deletion; the transfer is disconnected and
 * aborted whenever the operation stops early or is destroyed.
 */
#include "net/HttpOperation.h"

#include "net/HttpTransfer.h"
#include "net/NetworkActivity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The platform's wording for a status code.
QString statusPhrase(int code)
{
    // Named phrases come first; any other code falls back to its range, e.g. 418 gives "client
    // error".
    switch (code) {
    case 300:
        return QStringLiteral("multiple choices");
    case 301:
        return QStringLiteral("moved permanently");
    case 302:
        return QStringLiteral("found");
    case 303:
        return QStringLiteral("see other");
    case 304:
        return QStringLiteral("not modified");
    case 307:
        return QStringLiteral("temporarily redirected");
    case 308:
        return QStringLiteral("permanent redirect");
    case 400:
        return QStringLiteral("bad request");
    case 401:
        return QStringLiteral("unauthorized");
    case 402:
        return QStringLiteral("payment required");
    case 403:
        return QStringLiteral("forbidden");
    case 404:
        return QStringLiteral("not found");
    case 405:
        return QStringLiteral("method not allowed");
    case 406:
        return QStringLiteral("unacceptable");
    case 407:
        return QStringLiteral("proxy authentication required");
    case 408:
        return QStringLiteral("request timed out");
    case 409:
        return QStringLiteral("conflict");
    case 410:
        return QStringLiteral("no longer exists");
    case 411:
        return QStringLiteral("length required");
    case 412:
        return QStringLiteral("precondition failed");
    case 413:
        return QStringLiteral("request too large");
    case 414:
        return QStringLiteral("requested URL too long");
    case 415:
        return QStringLiteral("unsupported media type");
    case 429:
        return QStringLiteral("too many requests");
    case 500:
        return QStringLiteral("internal server error");
    case 501:
        return QStringLiteral("unimplemented");
    case 502:
        return QStringLiteral("bad gateway");
    case 503:
        return QStringLiteral("service unavailable");
    case 504:
        return QStringLiteral("gateway timed out");
    case 505:
        return QStringLiteral("unsupported version");
    default:
        break;
    }
    if (code >= 100 && code < 200)
        return QStringLiteral("informational");
    if (code >= 200 && code < 300)
        return QStringLiteral("success");
    if (code >= 300 && code < 400)
        return QStringLiteral("redirected");
    if (code >= 400 && code < 500)
        return QStringLiteral("client error");
    // Codes at 500 or above, and any code below 100, end up here.
    return QStringLiteral("server error");
}

// Every transfer error maps to a kind and wording; kinds not set in a case stay Network.
HttpError transportError(HttpTransfer::Error error)
{
    HttpError e;
    e.kind = HttpError::Network;
    switch (error) {
    case HttpTransfer::Error::ConnectionRefused:
        e.description = QStringLiteral("Could not connect to the server.");
        break;
    case HttpTransfer::Error::HostNotFound:
        e.description = QStringLiteral("A server with the specified hostname could not be found.");
        break;
    case HttpTransfer::Error::TimedOut:
        e.kind = HttpError::TimedOut;
        e.description = QStringLiteral("The request timed out.");
        break;
    case HttpTransfer::Error::Tls:
        e.kind = HttpError::Tls;
        e.description
            = QStringLiteral("An SSL error has occurred and a secure connection to the server cannot be made.");
        break;
    case HttpTransfer::Error::UnsupportedUrl:
        e.kind = HttpError::BadUrl;
        e.description = QStringLiteral("unsupported URL");
        break;
    case HttpTransfer::Error::BadUrl:
        e.kind = HttpError::BadUrl;
        e.description = QStringLiteral("bad URL");
        break;
    case HttpTransfer::Error::TooManyRedirects:
        e.description = QStringLiteral("too many HTTP redirects");
        break;
    case HttpTransfer::Error::TooLarge:
        e.kind = HttpError::TooLarge;
        e.description = QStringLiteral("resource exceeds maximum size");
        break;
    case HttpTransfer::Error::OptionRefused:
        e.description = QStringLiteral("The request was not sent: the network library refused a setting it needs.");
        break;
    case HttpTransfer::Error::NotTaken:
        e.description = QStringLiteral("The request was not sent: the network library did not take it.");
        break;
    // None lands here because transferFinished() also calls this when no status arrived without
    // any error.
    case HttpTransfer::Error::None:
    case HttpTransfer::Error::ConnectionLost:
        e.description = QStringLiteral("The network connection was lost.");
        break;
    }
    return e;
}

bool isJsonMimeType(const QByteArray &mime)
{
    // Expects the type already lower-cased with its parameters cut off, as transferFinished()
    // passes it.
    return mime == "application/json" || mime == "text/json" || mime == "text/javascript";
}

} // namespace

HttpOperation::HttpOperation(const QUrl &url, const QObject *context, Success success, Failure failure, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_success(std::move(success))
    , m_failure(std::move(failure))
{
    // Counted from construction; m_counted makes sure the count is released exactly once, by
    // finish() or the destructor.
    NetworkActivity::instance()->increment();
    m_counted = true;
    // A context that goes away takes its request with it.
    if (context)
        connect(context, &QObject::destroyed, this, &HttpOperation::cancel);
}

HttpOperation::~HttpOperation()
{
    // Timers are cancelled first so none fires into a half-destroyed operation.
    stopTimers();
    if (m_counted)
        NetworkActivity::instance()->decrement();
    detachTransfer();
}

void HttpOperation::start(HttpTransfer *transfer, int timeoutMs, int deadlineMs)
{
    m_transfer = transfer;
    // These connections are the ones detachTransfer() removes.
    connect(transfer, &HttpTransfer::finished, this, &HttpOperation::transferFinished);
    // The timeout measures idleness, as the platform's does: any progress counts as activity.
    connect(transfer, &HttpTransfer::activity, this, &HttpOperation::noteActivity);
    // Keeps the status as soon as headers arrive, so a timeout later still reports it.
    connect(transfer, &HttpTransfer::headersReceived, this, [this]() { m_statusCode = m_transfer->statusCode(); });
    m_scheduler = Scheduler::instance();
    // The deadline holds whatever the progress, so a server that trickles cannot keep a request open for good.
    if (deadlineMs > 0)
        m_deadlineTimer = m_scheduler->after(deadlineMs, this, [this]() { timeOut(); });
    setTimeoutMs(timeoutMs);
}

// Restarts the idle clock from now; 0 or less turns the idle timeout off, and nothing is scheduled
// before start() or after the end.
void HttpOperation::setTimeoutMs(int ms)
{
    m_timeoutMs = ms;
    if (m_finished || !m_scheduler)
        return;
    if (m_idleTimer)
        m_scheduler->cancel(m_idleTimer);
    m_idleTimer = 0;
    if (ms <= 0)
        return;
    // The timer fires once after ms; checkTimeout() decides then whether the request was truly
    // idle.
    m_lastActivity = m_scheduler->now();
    m_idleTimer = m_scheduler->after(ms, this, [this]() { checkTimeout(); });
}

void HttpOperation::noteActivity()
{
    // Only moves the last activity time; the pending timer is left as it is.
    if (m_scheduler)
        m_lastActivity = m_scheduler->now();
}

void HttpOperation::checkTimeout()
{
    // This timer has fired, so its id is cleared before any new one is scheduled.
    m_idleTimer = 0;
    if (m_finished || !m_scheduler || m_timeoutMs <= 0)
        return;
    // One timer per request: progress only moves the deadline, which is checked when the timer fires.
    const qint64 idle = m_scheduler->now() - m_lastActivity;
    // Example: timeout 60000 and last activity 45000 ms ago schedules a fresh check in 15000 ms.
    if (idle < m_timeoutMs) {
        m_idleTimer = m_scheduler->after(int(m_timeoutMs - idle), this, [this]() { checkTimeout(); });
        return;
    }
    timeOut();
}

void HttpOperation::timeOut()
{
    // The deadline and idle timer can both reach here; only the first to arrive fails the request.
    if (m_finished)
        return;
    // The transfer is stopped before the failure callback runs.
    detachTransfer();
    HttpError error;
    error.kind = HttpError::TimedOut;
    error.statusCode = m_statusCode;
    error.description = QStringLiteral("The request timed out.");
    fail(error);
}

void HttpOperation::stopTimers()
{
    // Ids are zeroed even without a scheduler, so a second call cancels nothing twice.
    if (m_scheduler) {
        if (m_idleTimer)
            m_scheduler->cancel(m_idleTimer);
        if (m_deadlineTimer)
            m_scheduler->cancel(m_deadlineTimer);
    }
    m_idleTimer = 0;
    m_deadlineTimer = 0;
}

void HttpOperation::cancel()
{
    if (m_finished)
        return;
    // Cancelling ends the operation without calling either callback.
    m_cancelled = true;
    detachTransfer();
    finish();
}

void HttpOperation::detachTransfer()
{
    if (!m_transfer)
        return;
    // Disconnecting before abort() keeps anything the transfer emits afterwards from reaching this
    // operation.
    m_transfer->disconnect(this);
    m_transfer->abort();
}

void HttpOperation::finish()
{
    // Set first so every later timer, signal or cancel sees the operation as done and returns.
    m_finished = true;
    stopTimers();
    if (m_counted) {
        m_counted = false;
        NetworkActivity::instance()->decrement();
    }
    // Deferred deletion keeps the operation valid while its callback runs right after this.
    deleteLater();
}

void HttpOperation::transferFinished()
{
    // Ignores a result that arrives after a timeout or cancel has already ended the operation.
    if (m_finished || !m_transfer)
        return;
    HttpTransfer *transfer = m_transfer;
    // A zero status from the transfer does not wipe one already kept at headers time.
    if (transfer->statusCode() > 0)
        m_statusCode = transfer->statusCode();
    const QByteArray body = transfer->body();

    // No status at all counts as a transport failure even when the transfer reports no error.
    if (transfer->error() != HttpTransfer::Error::None || transfer->statusCode() <= 0) {
        HttpError error = transportError(transfer->error());
        error.statusCode = m_statusCode;
        error.body = body;
        fail(error);
        return;
    }

    HttpError error;
    error.statusCode = m_statusCode;
    error.body = body;
    // "Application/JSON; charset=utf-8" becomes "application/json".
    const QByteArray mime = transfer->contentType().split(';').first().trimmed().toLower();
    // A bad status outranks a bad content type; an empty body with no type is left to the JSON check.
    if (m_statusCode < 200 || m_statusCode > 299) {
        error.kind = HttpError::Status;
        error.description = QStringLiteral("Request failed: %1 (%2)").arg(statusPhrase(m_statusCode)).arg(m_statusCode);
        fail(error);
        return;
    }
    // An empty body with no type passes here; in JSON mode it then fails as BadData, in bytes mode
    // it succeeds empty.
    if (!isJsonMimeType(mime) && !(mime.isEmpty() && body.isEmpty())) {
        error.kind = HttpError::ContentType;
        error.description
            = QStringLiteral("Request failed: unacceptable content-type: %1").arg(QString::fromLatin1(mime));
        fail(error);
        return;
    }
    // Bytes mode skips parsing; the content-type check above still applies.
    if (m_bytesSuccess) {
        succeedWithBytes(body);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Scalars such as a bare number or string count as bad data even though they parse.
    if (parseError.error != QJsonParseError::NoError || !(document.isObject() || document.isArray())) {
        error.kind = HttpError::BadData;
        error.description = QStringLiteral("The data couldn’t be read because it isn’t in the correct format.");
        fail(error);
        return;
    }
    succeed(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
}

void HttpOperation::succeed(const QJsonValue &reply)
{
    // finish() runs before the callback, so a cancel or timeout from inside the callback returns
    // at once.
    finish();
    if (m_success)
        m_success(this, reply);
}

void HttpOperation::succeedWithBytes(const QByteArray &body)
{
    finish();
    // Only reached when a bytes callback is set, so no null check is needed.
    m_bytesSuccess(this, body);
}

void HttpOperation::fail(HttpError error)
{
    // The failure callback is optional; the operation ends either way.
    finish();
    if (m_failure)
        m_failure(this, error);
}
