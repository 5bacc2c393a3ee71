/*
 * Provides the shared push service and sends arriving notifications to a single handler. shared()
 * prefers a live installed service and otherwise makes a desktop one parented to the application.
 * setNotificationHandler replaces any earlier handler, and deliver runs it unless its bound
 * context has been destroyed.
 */
#include "services/PushService.h"

#include "services/DesktopPushService.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QPointer<PushService> &installed()
{
    static QPointer<PushService> service;
    return service;
}
} // namespace

PushService *PushService::shared()
{
    if (installed())
        return installed();
    static QPointer<PushService> desktop;
    if (!desktop)
        desktop = new DesktopPushService(QCoreApplication::instance());
    return desktop;
}

void PushService::setShared(PushService *service)
{
    installed() = service;
}

PushService::PushService(QObject *parent)
    : QObject(parent)
{
}

PushService::~PushService() = default;

void PushService::setNotificationHandler(NotificationHandler handler)
{
    m_handler = std::move(handler);
    // The unbound form clears any earlier context, so a handler set this way is never dropped.
    m_handlerContext = nullptr;
    m_handlerBound = false;
}

void PushService::setNotificationHandler(const QObject *context, NotificationHandler handler)
{
    m_handler = std::move(handler);
    m_handlerContext = context;
    // A null context acts like the unbound form.
    m_handlerBound = context != nullptr;
}

void PushService::deliver(const QVariantMap &userInfo)
{
    if (!m_handler || (m_handlerBound && !m_handlerContext))
        return;
    // Copied first, so the handler may replace itself through setNotificationHandler while it
    // runs.
    const NotificationHandler handler = m_handler;
    handler(userInfo);
}

bool PushService::deliverJson(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Arrays, scalars and invalid text are refused without calling the handler.
    if (!doc.isObject())
        return false;
    deliver(doc.object().toVariantMap());
    return true;
}
