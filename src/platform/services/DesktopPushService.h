#pragma once

#include "services/PushService.h"

// Registration happens on this machine: the device token is made here and handed back at once
// (on the next turn of the scheduler, as the platform does). Notifications come only through deliver().
class DesktopPushService : public PushService {
    Q_OBJECT
public:
    explicit DesktopPushService(QObject *parent = nullptr);

    void registerForRemoteNotifications(int typesMask, const QStringList &categories) override;
    void unregisterForRemoteNotifications() override;
    void setupWithLaunchOptions(const QVariantMap &launchOptions) override;
    void registerDeviceToken(const QByteArray &deviceToken) override;
    void setDebugMode(bool enabled) override { m_debugMode = enabled; }
    QString registrationID() const override { return m_registrationID; }
    void handleRemoteNotification(const QVariantMap &userInfo) override;

    bool isRegistered() const { return m_registered; }
    int typesMask() const { return m_typesMask; }
    bool debugMode() const { return m_debugMode; }
    QVariantMap launchOptions() const { return m_launchOptions; }
    // The app icon's badge as the notifications handed over so far set it.
    int badge() const { return m_badge; }

private:
    QByteArray m_deviceToken;
    QString m_registrationID;
    QVariantMap m_launchOptions;
    int m_typesMask = 0;
    int m_badge = 0;
    bool m_registered = false;
    bool m_debugMode = false;
};
