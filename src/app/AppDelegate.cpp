/*
 * Runs the app's launch. It configures map and WeChat settings, shows the window, and starts
 * reachability, push, silent login, the keyboard manager, one location reading and speech
 * settings. After the launch hold it picks the guide or the tab bar as root. Location callbacks
 * that arrive before then are queued through afterLaunch and replayed in order once the root is
 * set. It also routes incoming URLs to share, payment and WeChat handling, refreshes the balance
 * after a successful WeChat payment, and shows push alerts while active.
 */
#include "app/AppDelegate.h"
#include "net/HttpClient.h"

#include "app/ActivityBezel.h"
#include "app/AppConfig.h"
#include "app/GuideViewController.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/LoginCredentials.h"
#include "app/MyTabBarController.h"
#include "app/QtTexts.h"
#include "app/SessionBalance.h"
#include "app/TqTools.h"
#include "device/Device.h"
#include "device/LocationManager.h"
#include "device/SystemOpener.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/Scheduler.h"
#include "foundation/UserDefaults.h"
#include "map/Geocoder.h"
#include "map/MapServiceConfig.h"
#include "net/NetworkActivity.h"
#include "net/Reachability.h"
#include "services/PaymentClient.h"
#include "services/PushService.h"
#include "services/ShareService.h"
#include "services/WeChatClient.h"
#include "speech/SpeechSynthesizer.h"
#include "ui/AlertView.h"
#include "ui/KeyboardManager.h"

#include <QGuiApplication>
#include <QVersionNumber>

namespace {
// Set by the latest constructor and cleared only by that same object's destructor.
AppDelegate *g_delegate = nullptr;

// Both the location setup and the location-off alert branch on this.
bool systemAtLeast8()
{
    return QVersionNumber::fromString(Device::systemVersion()) >= QVersionNumber(8, 0);
}
} // namespace

// The request manager is a child of this delegate, so it lives exactly as long as the delegate.
AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
    , _manager(new KvRequestManager(this))
{
    g_delegate = this;
}

AppDelegate::~AppDelegate()
{
    // Requests still in flight end with the app, before the network layer goes (and never reach a later app).
    HttpClient::shared()->cancelAll();
    // A delegate made later may have taken the global, so it is cleared only if it still points
    // here.
    if (g_delegate == this)
        g_delegate = nullptr;
}

AppDelegate *AppDelegate::shareAppDelegate()
{
    return g_delegate;
}

void AppDelegate::gotoRootVC()
{
    // Each call makes a new tab bar controller and replaces the root; m_tabbarVC follows the
    // newest one.
    m_tabbarVC = new MyTabBarController;
    m_window->setRootViewController(m_tabbarVC);
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    // Map and WeChat settings and the activity style go in before the window shows and before the
    // silent login starts.
    QtTexts::install();
    MapServiceConfig::setBaseUrl(AppConfig::mapBaseUrl());
    MapServiceConfig::setKey(AppConfig::mapKey());
    MapServiceConfig::setTileUrlTemplate(AppConfig::tileUrlTemplate());
    MapServiceConfig::setRoutePageUrl(AppConfig::mapRoutePageUrl());
    WeChatClient::shared()->setAppId(AppConfig::weChatAppId());
    ActivityBezel::install();

    m_window = std::make_unique<Window>();
    m_window->setWindowTitle(Bundle::displayName());
    m_window->show();

    // 1, 2: the activity indicator and reachability (nothing reads its state).
    NetworkActivity::instance()->setEnabled(true);
    Reachability::shared()->setStatusChangeHandler([](Reachability::Status) {});
    Reachability::shared()->startMonitoring();

    // 3: push registration: badge, sound and alert.
    PushService *push = PushService::shared();
    // UniqueConnection keeps a repeated launch call from connecting the token handler twice.
    connect(push, &PushService::didRegisterForRemoteNotifications, this,
            &AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken, Qt::UniqueConnection);
    push->setNotificationHandler(this, [this](const QVariantMap &userInfo) {
        // Pushes from the handler go through the two-argument overload, with a completion that
        // ignores its result.
        didReceiveRemoteNotification(userInfo, [](int) {});
    });
    push->registerForRemoteNotifications(PushService::Badge | PushService::Sound | PushService::Alert, {});
    push->setupWithLaunchOptions(launchOptions);

    // 4: the silent login from the stored credentials.
    silentLogin();

    // 5: the keyboard manager.
    KeyboardManager::shared()->setEnable(true);
    KeyboardManager::shared()->setToolbarTintEnabled(true);

    // 6: one location fix.
    openMap();

    // 7: speech parameters; synthesised speech is not saved.
    SpeechSynthesizer *speech = SpeechSynthesizer::sharedSynthesizer();
    speech->setParameter(QString::fromLatin1(SpeechSynthesizer::kSpeed), QStringLiteral("50"));
    speech->setParameter(QString::fromLatin1(SpeechSynthesizer::kVolume), QStringLiteral("50"));
    speech->setParameter(QString::fromLatin1(SpeechSynthesizer::kVoiceName), QStringLiteral("xiaoyan"));
    speech->setParameter(QString::fromLatin1(SpeechSynthesizer::kSampleRate), QStringLiteral("8000"));
    speech->setParameter(QString::fromLatin1(SpeechSynthesizer::kAudioPath), QString());

    // 8: the launch hold, then 9 and 10.
    const int hold = AppConfig::launchHoldMs();
    // A hold of 0 or less finishes synchronously, so the root screen is set before this returns.
    // Otherwise the scheduler runs it later, tied to this object.
    if (hold <= 0)
        finishLaunching();
    else
        Scheduler::instance()->after(hold, this, [this]() { finishLaunching(); });
    return true;
}

void AppDelegate::finishLaunching()
{
    UserDefaults *defaults = UserDefaults::standard();
    // On the first run everLaunched is absent, so both flags become true. Every later run clears
    // firstLaunch, which also re-enables the location-off alert.
    if (!defaults->boolean(QStringLiteral("everLaunched"))) {
        defaults->set(QStringLiteral("everLaunched"), true);
        defaults->set(QStringLiteral("firstLaunch"), true);
    } else {
        defaults->set(QStringLiteral("firstLaunch"), false);
    }
    if (defaults->boolean(QStringLiteral("firstLaunch"))) {
        // On first launch m_tabbarVC stays null until gotoRootVC runs.
        m_window->setRootViewController(new GuideViewController);
    } else {
        m_tabbarVC = new MyTabBarController;
        m_window->setRootViewController(m_tabbarVC);
    }
    // m_launched is set before replaying, so from now on any afterLaunch call runs at once. The
    // queue is emptied first, and the steps queued during the hold run in arrival order.
    m_launched = true;
    const auto pending = std::exchange(m_pending, {});
    for (const auto &step : pending)
        step();
    Q_EMIT launched();
}

void AppDelegate::afterLaunch(std::function<void()> step)
{
    if (m_launched)
        step();
    else
        m_pending << std::move(step);
}

void AppDelegate::silentLogin()
{
    // Each silent login gets its own request manager parented to this delegate.
    LoginCredentials::silentLogin(new KvRequestManager(this));
}

void AppDelegate::openMap()
{
    m_locationManager = LocationManager::create(this);
    // The handlers are connected before startUpdatingLocation, so callbacks from the first update
    // have a receiver.
    connect(m_locationManager, &LocationManager::didUpdateLocations, this, [this](const QList<Location> &locations) {
        // Updates stop at the first fix once launched; during the hold the later ones are dropped instead of queued.
        if (!m_launched && m_fixQueued)
            return;
        // An empty update does not set the flag, so a later non-empty one still gets queued. After
        // launch, each update passes straight through.
        m_fixQueued = !locations.isEmpty();
        afterLaunch([this, locations]() { locationManagerDidUpdateLocations(locations); });
    });
    connect(m_locationManager, &LocationManager::didFailWithError, this, [this](int code, const QString &description) {
        // Failures are not deduplicated: each one queued during the hold shows its own alert after
        // launch.
        afterLaunch([this, code, description]() { locationManagerDidFailWithError(code, description); });
    });
    // On 8 and later both authorisations are requested with a distance filter of 10. Below that,
    // best accuracy is set instead.
    if (systemAtLeast8()) {
        m_locationManager->setDistanceFilter(10);
        m_locationManager->requestAlwaysAuthorization();
        m_locationManager->requestWhenInUseAuthorization();
    } else {
        m_locationManager->setDesiredAccuracy(LocationManager::kDesiredAccuracyBest);
        m_locationManager->setDistanceFilter(10);
    }
    m_locationManager->startUpdatingLocation();
}

void AppDelegate::locationManagerDidUpdateLocations(const QList<Location> &locations)
{
    if (locations.isEmpty())
        return;
    // A new geocoder for each reading, deleted from its own callback. An error or an empty
    // placemark list leaves the stored address as it was.
    Geocoder *geocoder = Geocoder::create(this);
    geocoder->reverseGeocodeLocation(locations.first().coordinate, this,
                                     [geocoder](const QList<Placemark> &placemarks, const QString &error) {
                                         geocoder->deleteLater();
                                         if (!error.isEmpty() || placemarks.isEmpty())
                                             return;
                                         const Placemark &mark = placemarks.first();
                                         TqTools *tools = TqTools::shanreQueltInstance();
                                         tools->user_Address = mark.name;
                                         // The city area is the administrative area and the
                                         // sub-locality joined with no separator.
                                         tools->user_CityArea = mark.administrativeArea() + mark.subLocality();
                                     });
    // Updates stop as soon as the lookup starts, without waiting for its answer.
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
}

void AppDelegate::locationManagerDidFailWithError(int code, const QString &)
{
    if (code == 1) {
        // No alert on first launch, while the guide is the root.
        if (UserDefaults::standard()->boolean(QStringLiteral("firstLaunch")))
            return;
        const QString message = QStringLiteral("请到设置->隐私->定位服务中开启【%1】定位服务,以便我们能够准确获取您的位置信息")
                                    .arg(Bundle::displayName());
        if (!systemAtLeast8()) {
            (new AlertView(QStringLiteral("定位服务已关闭"), message, QStringLiteral("我知道了"), {}))->show();
            return;
        }
        // Clicks go to alertViewClickedButtonAtIndex, which opens the system settings for index 1.
        auto *alert = new AlertView(QStringLiteral("定位服务已关闭"), message, QStringLiteral("取消"),
                                    {QStringLiteral("设置")});
        alert->clickedHandler = [this, alert](int index) { alertViewClickedButtonAtIndex(alert, index); };
        alert->show();
    } else if (code == 0) {
        TqTools::shanreQueltInstance()->showAlertViewTitle(QStringLiteral("无法定位到你的位置"));
    } else {
        TqTools::shanreQueltInstance()->showAlertViewTitle(QStringLiteral("定位失败,稍后再试"));
    }
}

void AppDelegate::alertViewClickedButtonAtIndex(AlertView *, int buttonIndex)
{
    if (buttonIndex == 1)
        SystemOpener::openSettings();
}

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    return ShareService::shared()->handleOpenURL(url);
}

bool AppDelegate::openURL(const QUrl &url, const QString &, const QVariant &)
{
    // An empty URL reaches neither handler.
    if (url.isEmpty())
        return false;
    // The payment result itself is handled where the payment was started.
    PaymentClient::shared()->processOrderWithPaymentResult(url, [](const QVariantMap &) {});
    // The return value is WeChat's answer alone, whatever the payment client did with the URL.
    return WeChatClient::shared()->handleOpenURL(url, [this](const BaseResp &resp) { onResp(resp); });
}

void AppDelegate::onResp(const BaseResp &resp)
{
    // Only a successful payment response triggers the balance query; every other response is
    // ignored.
    if (resp.type != BaseResp::Type::PayResp || resp.errCode != BaseResp::Success)
        return;
    // The consumer number sent is the stored mobile. The reply's data.balance goes to
    // SessionBalance, and a failure is dropped. _httpRequest holds only the newest operation.
    _httpRequest = _manager->queryDefaultOrderBalanceInfoWithConsNo(
        KvSimpleManager::sharedInstance()->mobile,
        [](const QJsonObject &reply) {
            SessionBalance::take(Json::object(reply.value(QLatin1String("data"))).value(QLatin1String("balance")));
        },
        [](const QString &) {});
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    PushService *push = PushService::shared();
    push->setDebugMode(true);
    // The registration ID is read and discarded.
    push->registerDeviceToken(deviceToken);
    (void)push->registrationID();
}

bool AppDelegate::isApplicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo)
{
    didReceiveRemoteNotification(userInfo, nullptr);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo,
                                               std::function<void(int result)> completionHandler)
{
    PushService::shared()->handleRemoteNotification(userInfo);
    // The completion runs before the active check, so pushes received in the background still
    // report new data.
    if (completionHandler)
        completionHandler(0); // new data
    if (!isApplicationActive())
        return;
    // Only a text can be shown as the message.
    const QVariant alert = userInfo.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert"));
    // An alert given as a dictionary, or missing, shows nothing.
    if (alert.typeId() != QMetaType::QString)
        return;
    (new AlertView(QStringLiteral("收到推送消息"), alert.toString(), QStringLiteral("取消"), {QStringLiteral("确定")}))
        ->show();
}

void AppDelegate::applicationWillTerminate()
{
    // Undoes launch step 5 in reverse order.
    KeyboardManager::shared()->setToolbarTintEnabled(false);
    KeyboardManager::shared()->setEnable(false);
}
