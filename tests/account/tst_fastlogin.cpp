/*
 * Tests the SMS-code login page, which the login gate opens, and the VerifyCodeCountdown that
 * drives the page's code button. openFastLogin launches logged out, pushes a bare page onto the
 * mine tab, has LoginGate::check refuse it, and taps through to the SMS login. Tests queue
 * BackendFake replies for "getVerifyCode" and "registCodeLogin" and step the harness clock to move
 * the countdown second by second. countdownTexts runs a countdown on a bare Button with a
 * ManualClock installed as the Scheduler, and puts the previous instance back at its end.
 */
#include "account/FastLoginViewController.h"
#include "account/LoginGate.h"
#include "account/VerifyCodeCountdown.h"
#include "app/KvSimpleManager.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"

#include <QtTest>

namespace {
const QString kMobile = QStringLiteral("13800138000");
const QString kDisconnected = QStringLiteral("连接已断开，请检查手机网络");
const QString kSend = QStringLiteral("发送验证码");

// The code button's title with n seconds left; for example, tick(57) gives "57秒后重新获取".
QString tick(int n)
{
    return QStringLiteral("%1秒后重新获取").arg(n);
}
} // namespace

class TestFastLogin : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;

    Driver &d() { return h->driver(); }
    UserDefaults *defaults() { return UserDefaults::standard(); }
    // Null when the top screen is not the SMS login page, so QVERIFY(page()) also checks that the
    // page is still showing.
    FastLoginViewController *page() { return qobject_cast<FastLoginViewController *>(d().topScreen()); }
    Button *codeButton() { return qobject_cast<Button *>(d().find(QStringLiteral("varityButton"))); }

    // From a page deep in the mine tab through the gate to the SMS login.
    void openFastLogin()
    {
        h->launch();
        h->relaunch();
        QVERIFY(d().tap(QStringLiteral("我的")));
        auto *deep = new ViewController;
        deep->setTitle(QStringLiteral("深处"));
        d().topScreen()->navigationController()->pushViewController(deep, false);
        // While logged out the check fails and brings up the gate that the next tap goes through.
        QVERIFY(!LoginGate::check(deep, false));
        QVERIFY(d().tap(QStringLiteral("短信验证码登录")));
        QVERIFY(page());
        QCOMPARE(d().navigationTitle(), QStringLiteral("快速登录"));
    }

    void requestCode(const QString &mobile)
    {
        QVERIFY(d().type(QStringLiteral("请输入手机号"), mobile));
        QVERIFY(d().tap(kSend));
    }

    void submit(const QString &mobile, const QString &code)
    {
        // An empty argument skips typing, so rows can leave a field untouched.
        if (!mobile.isEmpty())
            QVERIFY(d().type(QStringLiteral("请输入手机号"), mobile));
        if (!code.isEmpty())
            QVERIFY(d().type(QStringLiteral("请输入验证码"), code));
        QVERIFY(d().tap(QStringLiteral("登录")));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        KvSimpleManager::sharedInstance()->setIsLogin(false);
    }
    void cleanup()
    {
        h.reset();
        // Cleared again after the harness is gone, so a successful login here does not leak into
        // the next test.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
    }

    void codeButtonChecksTheMobile_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << ""
                               << "请输入手机号";
        // Ten digits: one short of a mobile number.
        QTest::newRow("refused") << "1380013800"
                                 << "请输入正确的手机号";
    }
    void codeButtonChecksTheMobile()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, toast);
        openFastLogin();
        if (!mobile.isEmpty())
            QVERIFY(d().type(QStringLiteral("请输入手机号"), mobile));
        QVERIFY(d().tap(kSend));
        QCOMPARE(d().toast(), toast);
        // A local refusal leaves the button enabled with its title unchanged and no countdown
        // running.
        QVERIFY(codeButton()->isEnabled());
        QCOMPARE(codeButton()->currentTitle(), kSend);
        QVERIFY(!page()->countdown()->isRunning());
    }

    void countdownRunsSixtyOneSeconds()
    {
        openFastLogin();
        h->backend().enqueue(
            QStringLiteral("getVerifyCode"), BackendFake::ok(QJsonArray(), QStringLiteral("验证码已发送")));
        requestCode(kMobile);
        // The title switches to 60 at the tap, before the reply arrives.
        QCOMPARE(codeButton()->currentTitle(), QStringLiteral("60秒后重新获取"));
        QCOMPARE(codeButton()->currentTitleFont().pixelSize(), 12);
        QVERIFY(!codeButton()->isEnabled());
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("验证码已发送"); }));
        const auto sent = h->backend().requestsFor(QStringLiteral("getVerifyCode"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.last().json.value("mobile").toString(), kMobile);
        QCOMPARE(sent.last().json.value("consType").toString(), QStringLiteral("02"));

        // One tick per 1000 ms shows 59 down to 0; the 61st second restores the title and enables
        // the button. time() is back at 60 for the next run, and 5000 ms more change nothing
        // because the timer has stopped.
        for (int n = 59; n >= 0; --n) {
            d().advance(1000);
            QCOMPARE(codeButton()->currentTitle(), tick(n));
            QVERIFY(!codeButton()->isEnabled());
        }
        d().advance(1000);
        QCOMPARE(codeButton()->currentTitle(), kSend);
        QVERIFY(codeButton()->isEnabled());
        QCOMPARE(page()->countdown()->time(), 60);
        d().advance(5000);
        QCOMPARE(codeButton()->currentTitle(), kSend);
    }

    // "57秒后重新获取" is 85.3 points wide in its 100-point button: drawn whole, as the same button twice as wide
    // draws it, not cut to "57秒后重新…".
    void countdownTitleIsDrawnWhole()
    {
        openFastLogin();
        h->backend().enqueue(QStringLiteral("getVerifyCode"), BackendFake::ok(QJsonArray()));
        requestCode(kMobile);
        d().advance(3000);
        Button *button = codeButton();
        QCOMPARE(button->currentTitle(), tick(57));
        const QRect frame = button->geometry();
        const QImage narrow = button->grab().toImage();
        button->setGeometry(frame.adjusted(-50, 0, 50, 0));
        const QImage wide = button->grab().toImage();
        button->setGeometry(frame);
        // The wide grab is 100 pixels wider, 50 on each side, so a centred title moves by 50.
        // Equal pixels inside a 4-pixel margin show the narrow button draws the same full title.
        const int shift = (wide.width() - narrow.width()) / 2;
        QCOMPARE(shift, 50);
        for (int y = 4; y < narrow.height() - 4; ++y)
            for (int x = 4; x < narrow.width() - 4; ++x)
                QCOMPARE(narrow.pixel(x, y), wide.pixel(x + shift, y));
    }

    // A refusal from the server ("0" result) stops the countdown at once, with time back at 60.
    void refusedCodeRequestResetsAtOnce()
    {
        openFastLogin();
        h->backend().enqueue(QStringLiteral("getVerifyCode"),
            BackendFake::json(QJsonObject { { "result", "0" }, { "message", "发送过于频繁" } }));
        requestCode(kMobile);
        QVERIFY(!codeButton()->isEnabled());
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("发送过于频繁"); }));
        QCOMPARE(codeButton()->currentTitle(), kSend);
        QVERIFY(codeButton()->isEnabled());
        d().advance(3000);
        QCOMPARE(codeButton()->currentTitle(), kSend);
        QCOMPARE(page()->countdown()->time(), 60);
    }

    // An HTTP 500 only toasts; the countdown runs its full course, still at tick(0) after 60000 ms
    // and ending 1000 ms later.
    void countdownRunsOnAfterATransportFault()
    {
        openFastLogin();
        h->backend().enqueue(QStringLiteral("getVerifyCode"), BackendFake::json(QJsonObject {}, 500));
        requestCode(kMobile);
        QVERIFY(d().waitFor([&] { return d().toast() == kDisconnected; }));
        QVERIFY(!codeButton()->isEnabled());
        d().advance(60000);
        QCOMPARE(codeButton()->currentTitle(), tick(0));
        QVERIFY(!codeButton()->isEnabled());
        d().advance(1000);
        QCOMPARE(codeButton()->currentTitle(), kSend);
        QVERIFY(codeButton()->isEnabled());
    }

    void countdownEndsWithItsPage()
    {
        openFastLogin();
        h->backend().enqueue(QStringLiteral("getVerifyCode"), BackendFake::ok(QJsonArray()));
        requestCode(kMobile);
        // Held through a QPointer so the test can see the countdown being deleted along with its
        // page.
        QPointer<VerifyCodeCountdown> countdown = page()->countdown();
        QVERIFY(countdown->isRunning());
        d().advance(2500); // the toast, if any, has gone
        QVERIFY(d().tap(QStringLiteral("top_btn_ic_back.png")));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
        QVERIFY(d().waitFor([&] { return countdown.isNull(); }));
        // Running past a full countdown after deletion makes any leftover tick fire with its page
        // gone.
        d().advance(61000);
    }

    // The texts of every code page, on a bare button: start, tick format, shown values and end.
    void countdownTexts_data()
    {
        // Per row: whether the shown value is read before decrementing, the end font (0 keeps the
        // current font, so the font stays 10), the first and last tick titles, and the font
        // expected at the end.
        QTest::addColumn<bool>("valueBeforeDecrement");
        QTest::addColumn<int>("endFont");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("fontAfter");
        // After decrement, the first tick shows 60 - 1 = 59 and the 60th shows 0; read before
        // decrement, they show 60 and 1. Either way the 61st tick ends the run.
        QTest::newRow("after decrement") << false << 12 << "59秒后重新发送"
                                         << "0秒后重新发送" << 12;
        QTest::newRow("before decrement, font kept") << true << 0 << "60秒后重新发送"
                                                     << "1秒后重新发送" << 10;
    }
    void countdownTexts()
    {
        QFETCH(bool, valueBeforeDecrement);
        QFETCH(int, endFont);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, fontAfter);
        Scheduler *previous = Scheduler::instance();
        ManualClock clock;
        Scheduler::setInstance(&clock);
        Button button(QStringLiteral("验证码"));
        // A plain QObject stands in as the owning page; resetting it destroys the countdown
        // together with its timer.
        auto page = std::make_unique<QObject>();
        auto *countdown = new VerifyCodeCountdown(&button,
            { QStringLiteral("60秒后重新发送"), 10, QStringLiteral("%d秒后重新发送"), valueBeforeDecrement,
                QStringLiteral("验证码"), endFont },
            page.get());
        countdown->start();
        QCOMPARE(button.currentTitle(), QStringLiteral("60秒后重新发送"));
        QCOMPARE(button.currentTitleFont().pixelSize(), 10);
        clock.advance(500);
        // The first tick still comes 1000 ms after the first start (500 + 500), so the second
        // start did not restart the timer.
        countdown->start(); // ignored while running: one timer only
        clock.advance(500);
        QCOMPARE(button.currentTitle(), first);
        clock.advance(59000);
        QCOMPARE(button.currentTitle(), last);
        QVERIFY(!button.isEnabled());
        clock.advance(1000);
        QCOMPARE(button.currentTitle(), QStringLiteral("验证码"));
        QCOMPARE(button.currentTitleFont().pixelSize(), fontAfter);
        QVERIFY(button.isEnabled());
        QVERIFY(!countdown->isRunning());

        // Bound to its page: once the page goes, nothing is left ticking.
        countdown->start();
        // pending() counts scheduled timers: one while the countdown runs, none once its owner is
        // gone.
        QCOMPARE(clock.pending(), 1);
        page.reset();
        QCOMPARE(clock.pending(), 0);
        Scheduler::setInstance(previous);
    }

    void loginChecksBeforeSending_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("toast");
        // The code is checked before the mobile: a missing code wins even when the mobile is also
        // missing. Then comes the empty mobile, then the ten-digit one.
        QTest::newRow("no code, good mobile") << "13800138000"
                                              << ""
                                              << "请输入验证码";
        QTest::newRow("no code, no mobile") << ""
                                            << ""
                                            << "请输入验证码";
        QTest::newRow("no mobile") << ""
                                   << "123456"
                                   << "请输入手机号";
        QTest::newRow("refused mobile") << "1380013800"
                                        << "123456"
                                        << "请输入正确的手机号";
    }
    void loginChecksBeforeSending()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, code);
        QFETCH(QString, toast);
        openFastLogin();
        submit(mobile, code);
        QCOMPARE(d().toast(), toast);
        QVERIFY(page());
        // No local refusal sends a login request.
        QVERIFY(h->backend().requestsFor(QStringLiteral("registCodeLogin")).isEmpty());
    }

    void successLogsInAndReturnsToTheTabRoot()
    {
        openFastLogin();
        h->backend().enqueue(QStringLiteral("registCodeLogin"),
            BackendFake::ok(QJsonObject { { "mobile", kMobile }, { "consNo", "C7" }, { "consName", "李四" } }));
        submit(kMobile, QStringLiteral("123456"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("登录成功"); }));
        const auto sent = h->backend().requestsFor(QStringLiteral("registCodeLogin"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.last().json.value("mobile").toString(), kMobile);
        QCOMPARE(sent.last().json.value("smsCode").toString(), QStringLiteral("123456"));
        QCOMPARE(defaults()->string(QStringLiteral("islogin")), QStringLiteral("1"));
        QVERIFY(KvSimpleManager::sharedInstance()->isLogin);
        QCOMPARE(KvSimpleManager::sharedInstance()->consNo, QStringLiteral("C7"));
        // Only the tab root is left, so both the deep page and the login pages are gone.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }

    // An earlier password login's password stays stored only when the SMS login is for that same mobile; the
    // number that logs in is the stored one afterwards.
    void storedPasswordOfAnotherAccountIsDropped_data()
    {
        // Beforehand: username holds storedUser, islogin is "0" and "oldpass1" is saved.
        // Afterwards username is always kMobile, and the password survives only if storedUser
        // matched.
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<bool>("kept");
        QTest::newRow("other account") << "13900000000" << false;
        QTest::newRow("same account") << "13800138000" << true;
    }
    void storedPasswordOfAnotherAccountIsDropped()
    {
        QFETCH(QString, storedUser);
        QFETCH(bool, kept);
        defaults()->set(QStringLiteral("username"), storedUser);
        defaults()->set(QStringLiteral("islogin"), QStringLiteral("0"));
        h->credentials().save(QStringLiteral("userpwd"), QStringLiteral("oldpass1"), nullptr);
        openFastLogin();
        h->backend().enqueue(QStringLiteral("registCodeLogin"), BackendFake::ok(QJsonObject { { "mobile", kMobile } }));
        submit(kMobile, QStringLiteral("123456"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("登录成功"); }));
        QCOMPARE(defaults()->string(QStringLiteral("username")), kMobile);
        QCOMPARE(h->credentials().secrets().contains(QStringLiteral("userpwd")), kept);
    }

    void refusedLoginChangesNothing()
    {
        openFastLogin();
        // result arrives as the number 0 here, where other tests send the string "0"; the page
        // treats this reply as a refusal too.
        h->backend().enqueue(QStringLiteral("registCodeLogin"),
            BackendFake::json(QJsonObject { { "result", 0 }, { "message", "验证码错误" } }));
        submit(kMobile, QStringLiteral("000000"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("验证码错误"); }));
        QVERIFY(page());
        // A refused login never writes the islogin key.
        QVERIFY(!defaults()->contains(QStringLiteral("islogin")));
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
    }

    void loginTransportFaultIsToasted()
    {
        openFastLogin();
        // An HTTP 500 gets the same disconnection toast, and the user stays logged out on the SMS
        // page.
        h->backend().enqueue(QStringLiteral("registCodeLogin"), BackendFake::json(QJsonObject {}, 500));
        submit(kMobile, QStringLiteral("123456"));
        QVERIFY(d().waitFor([&] { return d().toast() == kDisconnected; }));
        QVERIFY(page());
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
    }
};

QTEST_MAIN(TestFastLogin)
#include "tst_fastlogin.moc"
