/*
 * Tests the change-password page, reached from the mine tab through settings, against a
 * BackendFake that answers "updatePassword". Most tests launch logged in with kStored saved as the
 * password, fill the three fields found by their placeholder texts, tap confirm, and then check
 * the toast, the requests the fake recorded, the session and the stored credentials. The
 * data-driven checksInOrder shows which local checks run and in what order before anything is
 * sent. Other tests cover success (logout, password dropped, login page pushed), a server refusal,
 * a dropped connection, a missing stored password, and a launch where the credential store refuses
 * to save.
 */
#include "app/KvSimpleManager.h"
#include "app/LoginCredentials.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "support/FormInput.h"
#include "support/LoggedInLaunch.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <QtTest>

namespace {
// The three placeholders double as the handles typeInto uses to find the fields.
const QString kOld = QStringLiteral("请输入旧密码");
const QString kNew = QStringLiteral("请输入新密码");
const QString kAgain = QStringLiteral("请再次输入新密码");
// Saved by LoggedInLaunch; the page checks the typed old password against it.
const QString kStored = QStringLiteral("oldpass12");

// A reply with result "0" counts as a refusal, and the page toasts its message.
BackendFake::Reply refused(const QString &message)
{
    return BackendFake::json(QJsonObject { { "result", "0" }, { "message", message } });
}
} // namespace

class TestChangePassword : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    KvSimpleManager *session() { return KvSimpleManager::sharedInstance(); }

    // From the mine tab through the settings page's first row.
    void openPage(const QString &storedPassword = kStored)
    {
        QVERIFY(LoggedInLaunch::launch(*h, LoggedInLaunch::account(), kStored));
        // Any value other than kStored only triggers the removal; the value itself is never used.
        if (storedPassword != kStored)
            h->credentials().remove(QStringLiteral("userpwd"));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("设置"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("设置"));
        QVERIFY(tabBarHidden());
        QVERIFY(d().tap("修改密码"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("修改密码"));
        QVERIFY(tabBarHidden());
    }
    bool tabBarHidden()
    {
        TabBarController *tabs = d().topScreen()->tabBarController();
        // Requires both the controller's flag and the widget itself to be hidden.
        return tabs->isTabBarHidden() && !tabs->tabBar()->isVisible();
    }
    void fill(const QString &old, const QString &password, const QString &again)
    {
        QVERIFY(typeInto(d(), { { kOld, old }, { kNew, password }, { kAgain, again } }));
    }
    bool passwordStored() { return h->credentials().secrets().contains(QStringLiteral("userpwd")); }

private Q_SLOTS:
    void init()
    {
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    // The rows follow the order of the checks. A wrong old password wins over empty new fields. An
    // empty new password wins over a mismatch ("" against "x"). The length rows fix the accepted
    // range at 8 to 22 inclusive: 7 and 23 are refused locally, while 8 (with a space and symbols)
    // and 22 are sent.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sends");
        const QString refusal = QStringLiteral("原密码错误");
        QTest::newRow("wrong old first") << "oldpass1"
                                         << ""
                                         << ""
                                         << "请输入正确的旧密码" << false;
        QTest::newRow("empty new") << kStored << ""
                                   << "x"
                                   << "请设置新密码" << false;
        QTest::newRow("different") << kStored << "abc"
                                   << "abd"
                                   << "请确保两次输入的密码相同" << false;
        QTest::newRow("same as old") << kStored << kStored << kStored << "新密码不能和旧密码相同" << false;
        QTest::newRow("7 characters") << kStored << "abc1234"
                                      << "abc1234"
                                      << "请输入8位到22位数字或者字母和特殊符号" << false;
        QTest::newRow("23 characters") << kStored << QString(23, 'a') << QString(23, 'a')
                                       << "请输入8位到22位数字或者字母和特殊符号" << false;
        QTest::newRow("8 with a space and symbols") << kStored << "a b#$%_c"
                                                    << "a b#$%_c" << refusal << true;
        QTest::newRow("22 characters") << kStored << QString(22, 'z') << QString(22, 'z') << refusal << true;
    }
    void checksInOrder()
    {
        QFETCH(QString, old);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, toast);
        QFETCH(bool, sends);
        // Every row that passes the local checks gets this refusal, so its expected toast is
        // "原密码错误" and the page stays open.
        h->backend().setDefault("updatePassword", refused(QStringLiteral("原密码错误")));
        openPage();
        fill(old, password, again);
        QVERIFY(d().tap("确认修改"));
        // Local refusals toast synchronously, so only rows that send need to wait for the reply.
        if (sends)
            QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), toast);
        const auto sent = h->backend().requestsFor("updatePassword");
        // The body carries the logged-in mobile, the old password as queryPwd and the new one as
        // newPassword.
        QCOMPARE(sent.size(), sends ? 1 : 0);
        if (sends)
            QCOMPARE(sent.first().json,
                (QJsonObject { { "mobile", "13800138000" }, { "queryPwd", old }, { "newPassword", password } }));
    }

    // Without a keychain the password typed at the login is the one the old password is checked against.
    void withoutAKeychainTheLoginsPasswordCounts_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<bool>("sends");
        QTest::newRow("the login's password") << "typed123" << true;
        QTest::newRow("another") << "typed124" << false;
    }
    void withoutAKeychainTheLoginsPasswordCounts()
    {
        QFETCH(QString, old);
        QFETCH(bool, sends);
        h->credentials().setFailSaves(true);
        h->backend().setDefault("login", BackendFake::ok(LoggedInLaunch::account()));
        h->backend().setDefault("updatePassword", BackendFake::ok(QJsonArray(), QStringLiteral("密码修改成功")));
        // The app comes up without LoggedInLaunch, so the test logs in by hand through the gate
        // behind headImageButton.
        h->launch();
        h->relaunch();
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        d().advance(2500); // the login gate's toast has gone
        QVERIFY(d().type(QStringLiteral("请输入手机号"), QStringLiteral("13800138000")));
        QVERIFY(d().type(QStringLiteral("请输入密码"), QStringLiteral("typed123")));
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        // Each poll moves the harness clock by 100 ms so that the login's timed steps can run.
        QVERIFY(d().waitFor([&] {
            d().advance(100);
            return session()->isLogin && d().navigationTitle() == QStringLiteral("我的");
        }));
        QVERIFY(!passwordStored());
        d().advance(2500); // and the login's toast
        QVERIFY(d().tap("设置"));
        QVERIFY(d().tap("修改密码"));
        fill(old, "newpass12", "newpass12");
        QVERIFY(d().tap("确认修改"));
        if (!sends) {
            QCOMPARE(d().toast(), QStringLiteral("请输入正确的旧密码"));
            QVERIFY(h->backend().requestsFor("updatePassword").isEmpty());
            return;
        }
        // A sent change succeeds here, logs out and shows the login page.
        QVERIFY(d().waitFor([&] { return d().navigationTitle() == QStringLiteral("登录"); }));
        QCOMPARE(h->backend().requestsFor("updatePassword").first().json,
            (QJsonObject { { "mobile", "13800138000" }, { "queryPwd", old }, { "newPassword", "newpass12" } }));
        // The change logged out: the kept password went with the session.
        std::optional<QString> kept = QStringLiteral("unanswered");
        LoginCredentials::readPassword(nullptr, [&](std::optional<QString> password) { kept = password; });
        QVERIFY(!kept);
    }

    void noStoredPasswordRefusesEveryOldPassword()
    {
        // QString() differs from kStored, so the stored password is removed and even the correct
        // old password is refused without a request.
        openPage(QString());
        fill(kStored, "newpass12", "newpass12");
        QVERIFY(d().tap("确认修改"));
        QCOMPARE(d().toast(), QStringLiteral("请输入正确的旧密码"));
        QVERIFY(h->backend().requestsFor("updatePassword").isEmpty());
    }

    void successLogsOutAndForgetsThePassword()
    {
        h->backend().setDefault("updatePassword", BackendFake::ok(QJsonArray(), QStringLiteral("密码修改成功")));
        openPage();
        fill(kStored, "newpass12", "newpass12");
        QVERIFY(d().tap("确认修改"));
        QVERIFY(d().waitFor([&] { return d().navigationTitle() == QStringLiteral("登录"); }));
        QCOMPARE(d().toast(), QStringLiteral("密码修改成功"));
        QVERIFY(!session()->isLogin);
        QCOMPARE(session()->mobile, QString());
        QVERIFY(!passwordStored());
        QVERIFY(!UserDefaults::standard()->contains("userpwd"));
        // "islogin" and "username" stay; with no password the next launch logs in with nothing.
        QCOMPARE(UserDefaults::standard()->string("islogin"), QStringLiteral("1"));
        QCOMPARE(UserDefaults::standard()->string("username"), QStringLiteral("13800138000"));
        // The login page comes with the tab bar, on top of the settings stack.
        QVERIFY(!d().topScreen()->tabBarController()->isTabBarHidden());
        QVERIFY(d().isVisible("我的"));
        const auto stack = d().topScreen()->navigationController()->viewControllers();
        // Four entries with SetViewController at index 1: the login page is pushed on top of the
        // settings stack instead of replacing it.
        QCOMPARE(stack.size(), 4);
        QCOMPARE(QString::fromLatin1(stack.at(1)->metaObject()->className()), QStringLiteral("SetViewController"));
        // A login there returns to the tab's root with the bar.
        d().advance(2100);
        // Cleared first, so the typed mobile replaces whatever the field holds instead of adding
        // to it.
        QVERIFY(d().clear(QStringLiteral("请输入手机号")));
        QVERIFY(d().type(QStringLiteral("请输入手机号"), QStringLiteral("13800138000")));
        QVERIFY(d().type(QStringLiteral("请输入密码"), QStringLiteral("newpass12")));
        QVERIFY(d().tap(QStringLiteral("loginButton")));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return d().topScreenName() == QStringLiteral("UserCenterViewController"); }));
        QVERIFY(!tabBarHidden());
        QVERIFY(d().isVisible("我的钱包"));
    }

    void refusalKeepsTheSessionAndThePassword()
    {
        h->backend().setDefault("updatePassword", refused(QStringLiteral("原密码错误")));
        openPage();
        fill(kStored, "newpass12", "newpass12");
        QVERIFY(d().tap("确认修改"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("原密码错误"); }));
        // The predicate is never true, so this simply lets 100 ms pass; any delayed logout would
        // happen before the checks below.
        d().waitFor([] { return false; }, 100);
        QVERIFY(session()->isLogin);
        QCOMPARE(session()->mobile, QStringLiteral("13800138000"));
        QCOMPARE(h->credentials().secrets().value("userpwd"), kStored);
        QCOMPARE(d().navigationTitle(), QStringLiteral("修改密码"));
    }

    void faultChangesNothing()
    {
        BackendFake::Reply drop;
        // The fake drops the connection instead of replying; the page toasts the disconnection
        // message and leaves the session and the stored password alone.
        drop.dropConnection = true;
        h->backend().setDefault("updatePassword", drop);
        openPage();
        fill(kStored, "newpass12", "newpass12");
        QVERIFY(d().tap("确认修改"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("连接已断开，请检查手机网络"); }));
        QVERIFY(session()->isLogin);
        QVERIFY(passwordStored());
    }
};

QTEST_MAIN(TestChangePassword)
#include "tst_changepassword.moc"
