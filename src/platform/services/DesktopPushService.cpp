/*
 * Keeps push registration state on this machine. Registering makes a random 32-byte token once and
 * emits it on the next scheduler turn, but only if still registered then. registerDeviceToken
 * derives the registration id from a token, and handled notifications update the badge.
 */
#include "services/DesktopPushService.h"

#include "foundation/Scheduler.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

DesktopPushService::DesktopPushService(QObject *parent)
    : PushService(parent)
{
}

void DesktopPushService::registerForRemoteNotifications(int typesMask, const QStringList &categories)
{
    Q_UNUSED(categories);
    m_typesMask = typesMask;
    m_registered = true;
    // The token is made once per object, so registering again hands back the same bytes.
    if (m_deviceToken.isEmpty()) {
        for (int i = 0; i < 32; ++i)
            m_deviceToken.append(char(QRandomGenerator::global()->bounded(256)));
    }
    Scheduler::instance()->after(0, this, [this] {
        // Checked when the turn runs: an unregister call made before then suppresses the signal.
        if (m_registered)
            Q_EMIT didRegisterForRemoteNotifications(m_deviceToken);
    });
}

void DesktopPushService::unregisterForRemoteNotifications()
{
    m_registered = false;
}

void DesktopPushService::setupWithLaunchOptions(const QVariantMap &launchOptions)
{
    m_launchOptions = launchOptions;
}

void DesktopPushService::registerDeviceToken(const QByteArray &deviceToken)
{
    if (deviceToken.isEmpty())
        return;
    // The same device always gets the same id from the push server.
    m_registrationID
        = QString::fromLatin1(QCryptographicHash::hash(deviceToken, QCryptographicHash::Sha1).toHex().left(19));
}

void DesktopPushService::handleRemoteNotification(const QVariantMap &userInfo)
{
    const QVariant badge = userInfo.value(QStringLiteral("aps")).toMap().value(QStringLiteral("badge"));
    // A notification without aps.badge leaves the badge as it was; a badge that is present but not
    // numeric becomes 0 through toInt.
    if (badge.isValid())
        m_badge = badge.toInt();
}
