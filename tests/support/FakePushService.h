#pragma once

#include "services/PushService.h"

#include <QList>

// A push service that records what the app asks of it; registration completes when the test says so.
class FakePushService : public PushService {
    Q_OBJECT
public:
    struct Registration {
        int typesMask;
        QStringList categories;
    };

    explicit FakePushService(QObject *parent = nullptr);

    void registerForRemoteNotifications(int typesMask, const QStringList &categories) override;
    void unregisterForRemoteNotifications() override { ++m_unregistrations; }
    void setupWithLaunchOptions(const QVariantMap &launchOptions) override;
    void registerDeviceToken(const QByteArray &deviceToken) override;
    void setDebugMode(bool enabled) override { m_debugMode = enabled; }
    QString registrationID() const override;
    void handleRemoteNotification(const QVariantMap &userInfo) override { m_handled.append(userInfo); }

    // Tells the app its device token, as the platform does after a registration.
    void completeRegistration(const QByteArray &deviceToken);

    QList<Registration> registrations() const { return m_registrations; }
    int unregistrationCount() const { return m_unregistrations; }
    QList<QVariantMap> launchOptions() const { return m_launchOptions; }
    QList<QByteArray> deviceTokens() const { return m_deviceTokens; }
    bool debugMode() const { return m_debugMode; }
    QList<QVariantMap> handledNotifications() const { return m_handled; }

private:
    QList<Registration> m_registrations;
    QList<QVariantMap> m_launchOptions;
    QList<QByteArray> m_deviceTokens;
    QList<QVariantMap> m_handled;
    int m_unregistrations = 0;
    bool m_debugMode = false;
};
