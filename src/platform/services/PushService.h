#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// The push service: registration for remote notifications and the notifications that arrive.
class PushService : public QObject {
    Q_OBJECT
public:
    enum NotificationType { Badge = 1, Sound = 2, Alert = 4 };
    using NotificationHandler = std::function<void(const QVariantMap &userInfo)>;

    // The service in force; the desktop one is made on first use.
    static PushService *shared();
    // Tests install a double (not owned); nullptr goes back to the desktop service.
    static void setShared(PushService *service);

    ~PushService() override;

    virtual void registerForRemoteNotifications(int typesMask, const QStringList &categories) = 0;
    virtual void unregisterForRemoteNotifications() = 0;
    virtual void setupWithLaunchOptions(const QVariantMap &launchOptions) = 0;
    virtual void registerDeviceToken(const QByteArray &deviceToken) = 0;
    virtual void setDebugMode(bool enabled) = 0;
    // Empty until a device token has been registered.
    virtual QString registrationID() const = 0;
    // The app hands every notification it receives to the service first.
    virtual void handleRemoteNotification(const QVariantMap &userInfo) = 0;

    // Where arriving notifications go (the app's receive callback).
    void setNotificationHandler(NotificationHandler handler);
    // The same, dropped once context is gone.
    void setNotificationHandler(const QObject *context, NotificationHandler handler);
    // A notification arrives: tests, and injection from the command line or a URL, come in here.
    void deliver(const QVariantMap &userInfo);
    // deliver() for a JSON object text; false when the text is no JSON object.
    bool deliverJson(const QByteArray &json);

Q_SIGNALS:
    // The platform has given this device a token; the app passes it on with registerDeviceToken().
    void didRegisterForRemoteNotifications(const QByteArray &deviceToken);

protected:
    explicit PushService(QObject *parent = nullptr);

private:
    NotificationHandler m_handler;
    QPointer<const QObject> m_handlerContext;
    bool m_handlerBound = false;
};
