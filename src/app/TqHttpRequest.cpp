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
    error.statusCode = op ? op->statusCode() : 0;
    error.description = CommonRequestManager::notAnObjectText();
    return error;
}
} // namespace

HttpOperation *TqHttpRequest::getURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                               Success success, Failure failure)
{
    QPointer<ActivityView> activity;
    if (Window *window = Window::instance())
        activity = ActivityView::showOn(window);
    QPointer<const QObject> caller(context);
    const bool hasCaller = context != nullptr;
    auto callerAlive = [caller, hasCaller]() { return !hasCaller || caller; };

    auto fail = [activity, failure, callerAlive](HttpOperation *op, const HttpError &error) {
        if (callerAlive() && failure)
            failure(op, error);
        if (activity)
            activity->removeAnimated();
        QhAlertView::showAlertTitle(QString(), QStringLiteral("服务器连接超时"), QStringLiteral("取消"), QString(),
                                    [](int) {});
    };
    // Bound to the application: the activity view must go even when the asking screen is gone.
    return HttpClient::shared()->get(
        AppConfig::kAppInfoURL(), params, qApp,
        [activity, success, callerAlive, fail](HttpOperation *op, const QJsonValue &reply) {
            if (!reply.isObject()) {
                fail(op, notAnObject(op));
                return;
            }
            if (callerAlive() && success)
                success(op, reply.toObject());
            if (activity)
                activity->removeAnimated();
        },
        fail);
}

HttpOperation *TqHttpRequest::postURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                                Success success, Failure failure)
{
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
