#pragma once

#include "support/BackendFake.h"
#include "ui/Window.h"
#include "support/Driver.h"
#include "support/FakeImagePicker.h"
#include "support/FakePaymentClient.h"
#include "support/FakePushService.h"
#include "support/FakeShareService.h"
#include "support/FakeSpeechSynthesizer.h"
#include "support/FakeSystemOpener.h"
#include "support/FakeWeChatClient.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"

#include <QTemporaryDir>
#include <memory>

class AppDelegate;
class FakeLocationManager;

// The whole app in-process on the fakes: the loopback backend (also serving the map web services), user defaults,
// documents and the image cache in a temporary folder, an in-memory keychain, the manual clock, instant animations,
// no launch hold.
class AppHarness {
public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness &) = delete;
    AppHarness &operator=(const AppHarness &) = delete;

    // Runs the launch sequence; the defaults, keychain and backend stay across launches.
    AppDelegate &launch();
    // Ends the running app (as at termination) and launches again.
    AppDelegate &relaunch();
    void terminate();

    AppDelegate &app() { return *m_app; }
    Driver &driver() { return *m_driver; }
    BackendFake &backend() { return m_backend; }
    ManualClock &clock() { return m_clock; }
    MemoryCredentialStore &credentials() { return m_credentials; }
    FakePushService &push() { return *m_push; }
    FakePaymentClient &payment() { return *m_payment; }
    FakeWeChatClient &wechat() { return *m_wechat; }
    FakeShareService &share() { return *m_share; }
    FakeImagePicker &imagePicker() { return *m_imagePicker; }
    FakeSpeechSynthesizer &speech() { return *m_speech; }
    FakeSystemOpener &system() { return m_system; }
    // The location manager of the running app's launch (its one fix).
    FakeLocationManager *location() const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    BackendFake m_backend;
    ManualClock m_clock;
    MemoryCredentialStore m_credentials;
    FakeSystemOpener m_system;
    std::unique_ptr<FakePushService> m_push;
    std::unique_ptr<FakePaymentClient> m_payment;
    std::unique_ptr<FakeWeChatClient> m_wechat;
    std::unique_ptr<FakeShareService> m_share;
    std::unique_ptr<FakeImagePicker> m_imagePicker;
    std::unique_ptr<FakeSpeechSynthesizer> m_speech;
    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<Driver> m_driver;
};
