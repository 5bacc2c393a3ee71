/*
 * Drives the login flow end to end through a fresh AppHarness per test. init and cleanup also
 * clear the shared session's login flag, so no test inherits another's login. The helpers build on
 * each other: openMineTabDeep opens the mine tab and pushes a bare page onto its stack, openLogin
 * gates that page so the login page is pushed above it, and fillAndSubmit types both fields and
 * taps the button. Each test scripts the fake backend's reply before acting. It then checks
 * toasts, titles, stack depth, the progress HUD, stored defaults, the credential store and the
 * KvSimpleManager session.
 */
#include "account/LoginGate.h"
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/KvSimpleManager.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TextField.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// An eleven-digit number that passes the page's own mobile check; the validation rows show that
// ten digits, or a "12" prefix, are refused before any request.
const QString kMobile = QStringLiteral("13800138000");
// The toast expected when the backend answers with HTTP status 500 and an empty body
// (transportFaultIsToasted).
const QString kDisconnected = QStringLiteral("连接已断开，请检查手机网络");
} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private:
    // Built in init and reset in cleanup, so every test runs against a new app, backend and
    // credential store.
    std::unique_ptr<AppHarness> h;
    // A QPointer, so it reads null once the page is destroyed;
    // successStoresTheLoginAndReturnsToTheTabRoot relies on that to see the page gone.
    QPointer<ViewController> deep;

    Driver &d() { return h->driver(); }
    UserDefaults *defaults() { return UserDefaults::standard(); }
    // Reaches the mine tab's stack through the deep page; yields nullptr when that page is
    // destroyed or no longer sits on a stack.
    NavigationController *mineNav() { return deep ? deep->navigationController() : nullptr; }
    // Null unless the top screen is the login page, so QVERIFY(loginPage()) both finds it and
    // checks that it is on top.
    LoginViewController *loginPage() { return qobject_cast<LoginViewController *>(d().topScreen()); }

    // The mine tab with a page two levels deep, as a gated screen would leave it.
    void openMineTabDeep()
    {
        // As in the mine-tab tests, the first launch shows the guide pages and only the relaunch
        // builds the tabs that the next tap needs.
        h->launch();
        h->relaunch();
        QVERIFY(d().tap(QStringLiteral("我的")));
        NavigationController *nav = d().topScreen()->navigationController();
        QVERIFY(nav);
        deep = new ViewController;
        deep->setTitle(QStringLiteral("深处"));
        // The stack now holds two pages: the tab root and this one, the depth the gate test counts
        // from.
        nav->pushViewController(deep, false);
        QCOMPARE(d().navigationTitle(), QStringLiteral("深处"));
    }

    void openLogin()
    {
        openMineTabDeep();
        // With its default argument the gate refuses an anonymous user, toasts and pushes the
        // login page onto deep's stack, making it three deep (the "anonymous" gate row).
        QVERIFY(!LoginGate::check(deep));
        QVERIFY(loginPage());
        // 2500 ms lets the gate's toast expire, so later toast checks see only messages from the
        // login page.
        d().advance(2500); // the gate's toast has gone
    }

    void fillAndSubmit(const QString &mobile, const QString &password)
    {
        QVERIFY(d().type(QStringLiteral("请输入手机号"), mobile));
        QVERIFY(d().type(QStringLiteral("请输入密码"), password));
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        // The request leaves 200 ms after the last tap (see
        // threeQuickTapsSendOneRequestAfterTheLast), so this advance starts the submission.
        d().advance(200);
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // The session object is a shared singleton that outlives the harness, so its flag is
        // cleared explicitly.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
    }
    void cleanup()
    {
        h.reset();
        KvSimpleManager::sharedInstance()->setIsLogin(false);
    }

    void gate_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("withToast");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("title");
        // Anonymous with a toast: refused, toast shown, login page pushed. The quiet row differs
        // only by the empty toast. Logged in: allowed, with no toast even though one is asked for,
        // and no push.
        QTest::newRow("anonymous") << false << true << "请先登录"
                                   << "登录";
        QTest::newRow("anonymous, quiet") << false << false << ""
                                          << "登录";
        QTest::newRow("logged in") << true << true << ""
                                   << "深处";
    }
    void gate()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, withToast);
        QFETCH(QString, toast);
        QFETCH(QString, title);
        openMineTabDeep();
        KvSimpleManager::sharedInstance()->setIsLogin(loggedIn);
        QCOMPARE(LoginGate::check(deep, withToast), loggedIn);
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().navigationTitle(), title);
        // Two is the tab root plus deep; three adds the login page pushed onto the same stack.
        QCOMPARE(mineNav()->viewControllers().size(), loggedIn ? 2 : 3);
    }

    void mineTabRowLeadsAnonymousUserToLogin()
    {
        h->launch();
        h->relaunch();
        QVERIFY(d().tap(QStringLiteral("我的")));
        QVERIFY(d().tap(QStringLiteral("我的钱包")));
        // The wallet row goes through the same gate, so it shows the gate's toast and the login
        // page.
        QCOMPARE(d().toast(), QStringLiteral("请先登录"));
        QVERIFY(loginPage());
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
    }

    void mobileIsCheckedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("toast");
        // The empty field has a message of its own; the other two rows share the malformed-number
        // message.
        QTest::newRow("empty") << ""
                               << "手机号不能为空";
        QTest::newRow("too short") << "1380013800"
                                   << "请输入正确的手机号";
        QTest::newRow("no such prefix") << "12800138000"
                                        << "请输入正确的手机号";
    }
    void mobileIsCheckedBeforeAnyRequest()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, toast);
        openLogin();
        // The empty row leaves the field untouched rather than typing nothing into it.
        if (!mobile.isEmpty())
            QVERIFY(d().type(QStringLiteral("请输入手机号"), mobile));
        QVERIFY(d().type(QStringLiteral("请输入密码"), QStringLiteral("ampora123")));
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        // The toast is compared right after the tap, so validation answers synchronously, before
        // any debounce delay.
        QCOMPARE(d().toast(), toast);
        // 1000 ms is well past the 200 ms after which a request would leave.
        d().advance(1000);
        // A request would have put up the HUD at once.
        QVERIFY(!ProgressHud::hudFor(loginPage()));
        QVERIFY(h->backend().requestsFor(QStringLiteral("login")).isEmpty());
    }

    void threeQuickTapsSendOneRequestAfterTheLast()
    {
        openLogin();
        // A refusal with result "0" as a string; its message becomes the toast that ends the wait
        // below.
        h->backend().enqueue(
            QStringLiteral("login"), BackendFake::json(QJsonObject { { "result", "0" }, { "message", "密码错误" } }));
        QVERIFY(d().type(QStringLiteral("请输入手机号"), kMobile));
        QVERIFY(d().type(QStringLiteral("请输入密码"), QStringLiteral("ampora123")));
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        // Taps fall at 0, 100 and 180 ms, so the one request is due at 180 + 200 = 380 ms.
        d().advance(100);
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        d().advance(80);
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        // At 379 ms nothing has gone out yet.
        d().advance(199);
        QVERIFY(!ProgressHud::hudFor(loginPage()));
        // At 380 ms the request leaves and the HUD appears at once.
        d().advance(1);
        QVERIFY(ProgressHud::hudFor(loginPage()));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("密码错误"); }));
        d().advance(1000);
        // The refusal dismisses the HUD.
        QVERIFY(!ProgressHud::hudFor(loginPage()));
        // The two earlier taps were absorbed: only one login reached the backend.
        QCOMPARE(h->backend().requestsFor(QStringLiteral("login")).size(), 1);
    }

    void successStoresTheLoginAndReturnsToTheTabRoot()
    {
        openLogin();
        // A password left in the defaults must be gone after a successful login (checked below),
        // since the password now belongs in the credential store.
        defaults()->set(QStringLiteral("userpwd"), QStringLiteral("left by an old build"));
        BackendFake::Reply reply
            = BackendFake::ok(QJsonObject { { "mobile", kMobile }, { "consNo", "C100" }, { "consName", "张三" } });
        // The 300 ms delay keeps the request in flight, so the HUD can be seen before the reply.
        reply.delayMs = 300;
        h->backend().enqueue(QStringLiteral("login"), reply);
        fillAndSubmit(kMobile, QStringLiteral("ampora123"));
        QVERIFY(ProgressHud::hudFor(loginPage()));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("登录成功"); }));

        const auto sent = h->backend().requestsFor(QStringLiteral("login"));
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().json.value("mobile").toString(), kMobile);
        // The request body carries the number as "mobile" and the password as "queryPwd".
        QCOMPARE(sent.first().json.value("queryPwd").toString(), QStringLiteral("ampora123"));

        QCOMPARE(defaults()->string(QStringLiteral("username")), kMobile);
        // islogin is stored as the string "1".
        QCOMPARE(defaults()->string(QStringLiteral("islogin")), QStringLiteral("1"));
        QVERIFY(!defaults()->contains(QStringLiteral("userpwd")));
        QCOMPARE(h->credentials().secrets().value(QStringLiteral("userpwd")), QStringLiteral("ampora123"));

        KvSimpleManager *session = KvSimpleManager::sharedInstance();
        QVERIFY(session->isLogin);
        QCOMPARE(session->consNo, QStringLiteral("C100"));
        QCOMPARE(session->consName, QStringLiteral("张三"));

        QCOMPARE(mineNav(), nullptr); // the deep page was popped with the login page
        // The whole mine stack is unwound to its root, not just the login page.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }

    void refusedLoginChangesNothing()
    {
        openLogin();
        defaults()->set(QStringLiteral("username"), QStringLiteral("13900000000"));
        // Earlier stored values are seeded so that the test can show a refusal leaves them as they
        // were.
        defaults()->set(QStringLiteral("islogin"), QStringLiteral("0"));
        h->credentials().save(QStringLiteral("userpwd"), QStringLiteral("oldpass1"), nullptr);
        h->backend().enqueue(
            QStringLiteral("login"), BackendFake::json(QJsonObject { { "result", 0 }, { "message", "密码错误" } }));
        fillAndSubmit(kMobile, QStringLiteral("wrongpass"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("密码错误"); }));

        QVERIFY(loginPage());
        QVERIFY(!ProgressHud::hudFor(loginPage()));
        // The typed number and password stay in their fields after a refusal.
        QCOMPARE(loginPage()->mobelTextField->text(), kMobile);
        QCOMPARE(loginPage()->passWordTextField->text(), QStringLiteral("wrongpass"));
        QCOMPARE(defaults()->string(QStringLiteral("username")), QStringLiteral("13900000000"));
        QCOMPARE(defaults()->string(QStringLiteral("islogin")), QStringLiteral("0"));
        QCOMPARE(h->credentials().secrets().value(QStringLiteral("userpwd")), QStringLiteral("oldpass1"));
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
    }

    // A success that does not give the account logs nobody in, by password or by SMS code.
    void successWithoutTheAccountLogsNobodyIn_data()
    {
        QTest::addColumn<bool>("bySms");
        QTest::addColumn<QJsonObject>("reply");
        // Six malformed success replies, each added twice below (password and SMS code), giving
        // twelve rows; result appears both as "1" and as 1.
        const QList<std::pair<const char *, QJsonObject>> replies {
            { "no data", QJsonObject { { "result", "1" }, { "message", "成功" } } },
            { "data null", QJsonObject { { "result", "1" }, { "message", "成功" }, { "data", QJsonValue() } } },
            { "data a list",
                QJsonObject { { "result", 1 }, { "data", QJsonArray { QJsonObject { { "mobile", kMobile } } } } } },
            { "data a text", QJsonObject { { "result", "1" }, { "data", kMobile } } },
            { "no mobile", QJsonObject { { "result", "1" }, { "data", QJsonObject { { "consNo", "C100" } } } } },
            { "empty mobile", QJsonObject { { "result", "1" }, { "data", QJsonObject { { "mobile", "" } } } } },
        };
        for (const auto &[name, reply] : replies) {
            // addRow formats the name into the row title, for example "password, no data".
            QTest::addRow("password, %s", name) << false << reply;
            QTest::addRow("SMS code, %s", name) << true << reply;
        }
    }
    void successWithoutTheAccountLogsNobodyIn()
    {
        QFETCH(bool, bySms);
        QFETCH(QJsonObject, reply);
        openLogin();
        defaults()->set(QStringLiteral("username"), QStringLiteral("13900000000"));
        h->credentials().save(QStringLiteral("userpwd"), QStringLiteral("oldpass1"), nullptr);
        // The SMS-code path posts to registCodeLogin instead of login.
        h->backend().enqueue(
            bySms ? QStringLiteral("registCodeLogin") : QStringLiteral("login"), BackendFake::json(reply));
        if (bySms) {
            QVERIFY(d().tap(QStringLiteral("短信验证码登录")));
            QCOMPARE(d().navigationTitle(), QStringLiteral("快速登录"));
            QVERIFY(d().type(QStringLiteral("请输入手机号"), kMobile));
            QVERIFY(d().type(QStringLiteral("请输入验证码"), QStringLiteral("123456")));
            // On the SMS page the submit button is found by its text, not by an object name.
            QVERIFY(d().tap(QStringLiteral("登录")));
        } else {
            fillAndSubmit(kMobile, QStringLiteral("ampora123"));
        }
        QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        // Every one of these replies ends in the same server-error toast, with no login.
        QCOMPARE(d().toast(), QStringLiteral("服务器错误!"));
        d().advance(500);
        // After 500 ms the user is still on whichever page submitted.
        QCOMPARE(d().navigationTitle(), bySms ? QStringLiteral("快速登录") : QStringLiteral("登录"));
        KvSimpleManager *session = KvSimpleManager::sharedInstance();
        QVERIFY(!session->isLogin);
        QVERIFY(session->mobile.isEmpty());
        // islogin is either unset or not 1, since no earlier value was seeded here.
        QVERIFY(
            !defaults()->contains(QStringLiteral("islogin")) || defaults()->integer(QStringLiteral("islogin")) != 1);
        QCOMPARE(defaults()->string(QStringLiteral("username")), QStringLiteral("13900000000"));
        QCOMPARE(h->credentials().secrets().value(QStringLiteral("userpwd")), QStringLiteral("oldpass1"));
    }

    // A keychain that refuses the new password must not leave the earlier one to pair with the new number.
    void refusedPasswordSaveLeavesNoSilentLogin()
    {
        openLogin();
        defaults()->set(QStringLiteral("username"), QStringLiteral("13900000000"));
        h->credentials().save(QStringLiteral("userpwd"), QStringLiteral("oldpass1"), nullptr);
        // From here on every save to the credential store fails.
        h->credentials().setFailSaves(true);
        h->backend().enqueue(QStringLiteral("login"),
            BackendFake::ok(QJsonObject { { "mobile", kMobile }, { "consNo", "C100" }, { "consName", "张三" } }));
        fillAndSubmit(kMobile, QStringLiteral("ampora123"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("登录成功"); }));
        QCOMPARE(defaults()->string(QStringLiteral("username")), kMobile);
        // The earlier password is not kept either, so it cannot pair with the newly stored
        // username.
        QVERIFY(!h->credentials().secrets().contains(QStringLiteral("userpwd")));

        // The login reply is cleared so that only requests made after the relaunch are counted.
        h->backend().clear();
        h->relaunch();
        d().advance(1000);
        // With a username but no stored password, the relaunch sends no silent login.
        QVERIFY(h->backend().requestsFor(QStringLiteral("login")).isEmpty());
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
    }

    void transportFaultIsToasted()
    {
        openLogin();
        // An empty body with status 500 stands for a fault below the application reply.
        h->backend().enqueue(QStringLiteral("login"), BackendFake::json(QJsonObject {}, 500));
        fillAndSubmit(kMobile, QStringLiteral("ampora123"));
        QVERIFY(d().waitFor([&] { return d().toast() == kDisconnected; }));
        QVERIFY(loginPage());
        // The HUD is dismissed on a transport fault as on a refusal.
        QVERIFY(!ProgressHud::hudFor(loginPage()));
        QVERIFY(
            !defaults()->contains(QStringLiteral("islogin")) || defaults()->integer(QStringLiteral("islogin")) != 1);
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
    }

    void pageButtonsLeadOn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("depth");
        QTest::newRow("register") << "注册"
                                  << "注册" << 4;
        QTest::newRow("SMS login") << "短信验证码登录"
                                   << "快速登录" << 4;
        QTest::newRow("forgotten password") << "忘记密码？"
                                            << "重置登录密码" << 4;
        // Back is found by its image name and unwinds to the tab root, leaving one page, so the
        // deep page goes as well.
        QTest::newRow("back") << "top_btn_ic_back.png"
                              << "我的" << 1;
    }
    void pageButtonsLeadOn()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, depth);
        openLogin();
        QVERIFY(d().tap(button));
        QCOMPARE(d().navigationTitle(), title);
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), depth);
    }
};

// QTEST_MAIN supplies main, builds the application object and runs every private slot as a test.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
