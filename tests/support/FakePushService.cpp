/*
 * Records each push call in its own list for later checks, and answers registrationID() from the
 * last device token.
 */
#include "support/FakePushService.h"

FakePushService::FakePushService(QObject *parent)
    : PushService(parent)
{
}

void FakePushService::registerForRemoteNotifications(int typesMask, const QStringList &categories)
{
    m_registrations.append(Registration { typesMask, categories });
}

void FakePushService::setupWithLaunchOptions(const QVariantMap &launchOptions)
{
    m_launchOptions.append(launchOptions);
}

void FakePushService::registerDeviceToken(const QByteArray &deviceToken)
{
    m_deviceTokens.append(deviceToken);
}

QString FakePushService::registrationID() const
{
    // Empty until a token is registered. After that it is "fake-" followed by the last token in
    // lowercase hex, so bytes 0xAB 0x01 give "fake-ab01".
    return m_deviceTokens.isEmpty() ? QString()
                                    : QStringLiteral("fake-") + QString::fromLatin1(m_deviceTokens.last().toHex());
}

void FakePushService::completeRegistration(const QByteArray &deviceToken)
{
    // Only emits the signal; deviceTokens() lists just what registerDeviceToken() received.
    Q_EMIT didRegisterForRemoteNotifications(deviceToken);
}
