/*
 * Sends requests to the app's information address. The two GET forms show an activity view, pass
 * results to callbacks only while the caller lives, and show a timeout alert on every failure. The
 * POST form is bound to the caller and has a ten-second timeout. A reply that is not a JSON
 * object, or bytes the reader rejects, becomes a failure that carries the status code.
 */
#include "app/TqHttpRequest.h"

#include "app/AppConfig.h"
#include "app/CommonRequestManager.h"
#include "app/QhAlertView.h"
#include "ui/ActivityView.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
HttpError notAnObject(HttpOperation *op)
{
    HttpError error;
    // The status is 0 when there is no operation to ask.
    error.statusCode = op ? op->statusCode() : 0;
    error.description = CommonRequestManager::notAnObjectText();
    return error;
}

// A GET under the full-screen activity view: its callbacks reach the caller only while the caller lives, and a
// failure's alert shows regardless.
class Watch {
public:
    explicit Watch(const QObject *context)
        : m_caller(context)
        , m_hasCaller(context != nullptr)
    {
        if (Window *window = Window::instance())
            m_activity = ActivityView::showOn(window);
    }
    bool callerAlive() const { return !m_hasCaller || m_caller; }
    void end() const
    {
        if (m_activity)
            m_activity->removeAnimated();
    }
    HttpClient::Failure failure(TqHttpRequest::Failure failure) const
    {
        // The Watch is captured by value; its QPointer members let every copy see the activity
        // view or caller being deleted.
        return [watch = *this, failure = std::move(failure)](HttpOperation *op, const HttpError &error) {
            if (watch.callerAlive() && failure)
                failure(op, error);
            watch.end();
            // The alert shows on every failure, even when the caller is gone and its own failure
            // callback was skipped.
            QhAlertView::showAlertTitle(
                QString(), QStringLiteral("服务器连接超时"), QStringLiteral("取消"), QString(), [](int) {});
        };
    }

private:
    QPointer<ActivityView> m_activity;
    QPointer<const QObject> m_caller;
    bool m_hasCaller;
};
} // namespace

HttpOperation *TqHttpRequest::getURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                               Success success, Failure failure)
{
    const Watch watch(context);
    const HttpClient::Failure fail = watch.failure(std::move(failure));
    // Bound to the application: the activity view must go even when the asking screen is gone.
    return HttpClient::shared()->get(
        AppConfig::kAppInfoURL(), params, qApp,
        [watch, success, fail](HttpOperation *op, const QJsonValue &reply) {
            if (!reply.isObject()) {
                // A non-object reply takes the same failure path, so it also removes the activity
                // view and shows the alert.
                fail(op, notAnObject(op));
                return;
            }
            if (watch.callerAlive() && success)
                success(op, reply.toObject());
            watch.end();
        },
        fail);
}

HttpOperation *TqHttpRequest::getBytes(
    const HttpClient::Parameters &params, const QObject *context, BytesReader read, Failure failure)
{
    const Watch watch(context);
    const HttpClient::Failure fail = watch.failure(std::move(failure));
    return HttpClient::shared()->getBytes(
        AppConfig::kAppInfoURL(), params, qApp,
        [watch, read, fail](HttpOperation *op, const QByteArray &body) {
            // The reader is told whether the caller still lives and decides what to do; a false
            // from it counts as a failure.
            if (!read(op, body, watch.callerAlive())) {
                fail(op, notAnObject(op));
                return;
            }
            watch.end();
        },
        fail);
}

HttpOperation *TqHttpRequest::postURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                                Success success, Failure failure)
{
    // No activity view or alert here, and the caller's own context goes to the client instead of
    // qApp.
    HttpOperation *op = HttpClient::shared()->post(
        AppConfig::kAppInfoURL(), params, context,
        [success, failure](HttpOperation *op, const QJsonValue &reply) {
            if (!reply.isObject()) {
                if (failure)
                    failure(op, notAnObject(op));
                return;
            }
            if (success)
                success(op, reply.toObject());
        },
        [failure](HttpOperation *op, const HttpError &error) {
            if (failure)
                failure(op, error);
        });
    if (op)
        op->setTimeoutMs(10000);
    return op;
}
