/*
 * Sets up the process so an app launched in it talks only to the loopback backend, keeps its files
 * under the temporary folder, runs on the manual clock and reaches the fake services. The
 * constructor installs all of this before any launch, and the destructor takes it down again.
 * launch builds a fresh AppDelegate and a Driver on its window, terminate ends the app and logs
 * out, and relaunch runs the two in turn. The backend, the defaults file and the credential store
 * live on the harness itself, so they carry over between launches.
 */
#include "support/AppHarness.h"

#include "app/AppDelegate.h"
#include "app/KvSimpleManager.h"
#include "foundation/Documents.h"
#include "foundation/UserDefaults.h"
#include "support/FakeLocationManager.h"
#include "ui/Animations.h"
#include "ui/ImageLoader.h"

#include <QCoreApplication>

AppHarness::AppHarness()
{
    // Both the base URL and the map URL point at the same loopback port, so one BackendFake
    // answers the backend calls and the map web-service calls alike.
    qputenv("AMPORA_BASE_URL", m_backend.baseUrl().toString().toUtf8());
    qputenv("AMPORA_MAP_URL", m_backend.baseUrl().toString().toUtf8());
    qputenv("AMPORA_LAUNCH_HOLD_MS", "0");
    UserDefaults::setStorageFile(m_dir.filePath(QStringLiteral("defaults.ini")));
    Documents::setRootForTesting(m_dir.filePath(QStringLiteral("Documents")));
    ImageLoader::shared()->setDiskCacheDirectoryForTesting(m_dir.filePath(QStringLiteral("cache/images")));
    // The harness owns the clock, so the destructor must clear the instance before the harness
    // goes away.
    Scheduler::setInstance(&m_clock);
    Animations::setInstant(true);
    // Each fake is owned by the harness and only lent to its shared slot by raw pointer.
    m_push = std::make_unique<FakePushService>();
    PushService::setShared(m_push.get());
    m_payment = std::make_unique<FakePaymentClient>();
    PaymentClient::setShared(m_payment.get());
    m_wechat = std::make_unique<FakeWeChatClient>();
    WeChatClient::setShared(m_wechat.get());
    m_share = std::make_unique<FakeShareService>();
    ShareService::setShared(m_share.get());
    m_imagePicker = std::make_unique<FakeImagePicker>();
    ImagePicker::setShared(m_imagePicker.get());
    m_speech = std::make_unique<FakeSpeechSynthesizer>();
    SpeechSynthesizer::setSharedSynthesizer(m_speech.get());
    FakeLocationManager::install();
}

AppHarness::~AppHarness()
{
    // The driver goes first because it was built on the app's window.
    m_driver.reset();
    m_app.reset();
    // Runs the pending deleteLater deletions now, so those objects are gone before the shared
    // fakes below are unset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FakeLocationManager::uninstall();
    SpeechSynthesizer::setSharedSynthesizer(nullptr);
    ImagePicker::setShared(nullptr);
    ShareService::setShared(nullptr);
    WeChatClient::setShared(nullptr);
    PaymentClient::setShared(nullptr);
    PushService::setShared(nullptr);
    Scheduler::setInstance(nullptr);
    ImageLoader::shared()->setDiskCacheDirectoryForTesting({});
    // The session lives in memory only: a new harness starts logged out, as a new launch would.
    KvSimpleManager::sharedInstance()->setIsLogin(false);
}

AppDelegate &AppHarness::launch()
{
    // Drops any driver left from an earlier launch before a new AppDelegate replaces the window it
    // was built on.
    m_driver.reset();
    m_app = std::make_unique<AppDelegate>();
    m_app->didFinishLaunchingWithOptions({});
    // The driver is handed the same manual clock that the Scheduler uses.
    m_driver = std::make_unique<Driver>(m_app->window(), &m_clock);
    m_driver->advance(0);
    return *m_app;
}

void AppHarness::terminate()
{
    // Calling terminate with no running app does nothing.
    if (!m_app)
        return;
    // The app sees its termination while it is still fully alive, before the driver and the app
    // are destroyed.
    m_app->applicationWillTerminate();
    m_driver.reset();
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KvSimpleManager::sharedInstance()->setIsLogin(false);
}

AppDelegate &AppHarness::relaunch()
{
    terminate();
    return launch();
}

FakeLocationManager *AppHarness::location() const
{
    // Returns null when no app is running, or when the app's manager is not a FakeLocationManager.
    return m_app ? qobject_cast<FakeLocationManager *>(m_app->locationManager()) : nullptr;
}
