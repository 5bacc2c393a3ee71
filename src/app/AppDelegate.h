/*
 * Declares the application delegate. Its launch state lives in m_launched and m_pending, which
 * afterLaunch and finishLaunching share, and m_fixQueued limits location readings before launch to
 * one. The window is owned through a unique_ptr. The tab bar controller and location manager are
 * held as QPointers, so their getters return null once those objects are destroyed.
 */
#pragma once

#include "app/MyTabBarController.h"
#include "device/Location.h"
#include "device/LocationManager.h"
#include "services/BaseResp.h"
#include "ui/Window.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class AlertView;
class HttpOperation;
class KvRequestManager;

// The application delegate: the launch sequence, location, incoming URLs, push and termination.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // Returns the most recently constructed delegate, or null once that one is destroyed.
    static AppDelegate *shareAppDelegate();

    Window *window() const { return m_window.get(); }
    MyTabBarController *tabbarVC() const { return m_tabbarVC; }
    LocationManager *locationManager() const { return m_locationManager; }
    // True once the root screen is chosen.
    bool isLaunched() const { return m_launched; }

    void gotoRootVC();
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    void openMap();

    void locationManagerDidUpdateLocations(const QList<Location> &locations);
    void locationManagerDidFailWithError(int code, const QString &description);
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex);

    bool handleOpenURL(const QUrl &url);
    bool openURL(const QUrl &url, const QString &sourceApplication = {}, const QVariant &annotation = {});
    void onResp(const BaseResp &resp);

    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);
    void didReceiveRemoteNotification(const QVariantMap &userInfo, std::function<void(int result)> completionHandler);
    // Portrait only.
    int supportedInterfaceOrientationsForWindow() const { return 2; }
    void applicationWillTerminate();

Q_SIGNALS:
    void launched();

private:
    void silentLogin();
    void finishLaunching();
    // Location callbacks wait for the launch to finish, as they would behind the launch hold.
    void afterLaunch(std::function<void()> step);
    bool isApplicationActive() const;

    std::unique_ptr<Window> m_window;
    QPointer<MyTabBarController> m_tabbarVC;
    QPointer<LocationManager> m_locationManager;
    // Created in the constructor as a child of this object; it sends the balance query after a
    // payment.
    KvRequestManager *_manager;
    QPointer<HttpOperation> _httpRequest;
    bool m_launched = false;
    // True once a non-empty reading waits in m_pending; checked only before launch.
    bool m_fixQueued = false;
    // Steps held until finishLaunching, which runs them in the order they were added.
    QList<std::function<void()>> m_pending;
};
