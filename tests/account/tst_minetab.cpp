/*
 * Tests the mine tab's header, its gated rows and the silent re-login that runs while the app
 * starts. launchWith writes the stored login state between the first launch and the relaunch:
 * islogin and username go into the defaults, the password into the credential store. The relaunch,
 * which builds the tabs, then reads that state. The fake backend's default login reply decides how
 * any silent login ends. Tests then tap through the tab and check the header name, toasts, titles,
 * row selection and the login requests that went out.
 */
#include "app/KvSimpleManager.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QLabel>
#include <QtTest>

namespace {
QJsonObject account()
{
    // A complete account reply; the empty userImageUrl keeps the header's placeholder image
    // (checked in headerAfterALoginAndRowsOpen).
    return QJsonObject { { "mobile", "13800138000" }, { "consNo", "C1" }, { "consName", "张三" },
        { "userImageUrl", "" } };
}
} // namespace

class TestMineTab : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    UserDefaults *defaults() { return UserDefaults::standard(); }
    // The qobject_cast result is used without a check, so "nameLabel" must exist and be a QLabel
    // whenever this is called.
    QString shownName() { return qobject_cast<QLabel *>(d().find("nameLabel"))->text(); }

    // The first launch shows the guide pages; the stored login is set up before the second, which builds the tabs.
    void launchWith(const QVariant &islogin, const QString &username, const QString &password)
    {
        h->launch();
        // An invalid QVariant leaves islogin unset, which the "never stored" row keeps apart from
        // an explicit "0".
        if (islogin.isValid())
            defaults()->set("islogin", islogin);
        if (!username.isEmpty())
            defaults()->set("username", username);
        if (!password.isEmpty())
            h->credentials().save("userpwd", password, nullptr);
        h->relaunch();
    }

private Q_SLOTS:
    void init()
    {
        // The session flag is cleared before the harness is built, so the new app starts logged
        // out.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void rowsAskForALogin_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("wallet") << "我的钱包";
        QTest::newRow("car") << "我的汽车";
        // Even the about row is behind the login gate.
        QTest::newRow("about") << "关于";
    }
    void rowsAskForALogin()
    {
        QFETCH(QString, row);
        launchWith({}, {}, {});
        QVERIFY(d().tap("我的"));
        QCOMPARE(shownName(), QStringLiteral("登录/注册"));
        QVERIFY(d().tap(row));
        QCOMPARE(d().toast(), QStringLiteral("请先登录"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        // The login page sits on the mine tab's own stack.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 2);
    }

    // The list runs on under the tab bar: pushed up, its last row comes clear of the bar and takes a tap anywhere.
    void lastRowScrollsClearOfTheTabBar()
    {
        launchWith({}, {}, {});
        QVERIFY(d().tap("我的"));
        auto *table = d().topScreen()->findChild<TableView *>();
        QVERIFY(table);
        // A 200 px upward drag scrolls the list; the advance lets the scroll come to rest.
        d().drag(table->viewport(), QPoint(0, -200));
        d().advance(1000);
        QWidget *title = d().find("关于");
        QVERIFY(title);
        // The label sits inside the cell, so the loop walks up through parents to the enclosing
        // TableViewCell.
        QWidget *row = title->parentWidget();
        while (row && !qobject_cast<TableViewCell *>(row))
            row = row->parentWidget();
        QVERIFY(row);
        const QWidget *bar = d().topScreen()->tabBarController()->tabBar();
        const int barTop = bar->mapTo(d().window(), QPoint()).y();
        // Both edges are mapped into window coordinates so that they can be compared.
        const int rowBottom = row->mapTo(d().window(), QPoint(0, row->height())).y();
        QVERIFY2(
            rowBottom <= barTop, qPrintable(QStringLiteral("row ends at %1, bar at %2").arg(rowBottom).arg(barTop)));
        // The tap lands three quarters of the way down the row, near its lower edge, which lay
        // under the bar before the scroll.
        d().tap(row, QPoint(row->width() / 2, row->height() * 3 / 4));
        QCOMPARE(d().toast(), QStringLiteral("请先登录"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
    }

    void headImageOpensTheLoginPageWithoutAToast()
    {
        launchWith({}, {}, {});
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        // Unlike the rows, the head image goes straight to the login page and shows no toast.
        QCOMPARE(d().toast(), QString());
    }

    void silentReloginConditions_data()
    {
        QTest::addColumn<QVariant>("islogin");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sends");
        // A login request is sent only when islogin is "1", the username is non-empty and the
        // password is in the credential store; each row drops one of these.
        QTest::newRow("never stored") << QVariant() << "13800138000"
                                      << "secret12" << false;
        QTest::newRow("islogin 0") << QVariant("0") << "13800138000"
                                   << "secret12" << false;
        QTest::newRow("no password") << QVariant("1") << "13800138000"
                                     << "" << false;
        QTest::newRow("no username") << QVariant("1") << ""
                                     << "secret12" << false;
        QTest::newRow("all there") << QVariant("1") << "13800138000"
                                   << "secret12" << true;
    }
    void silentReloginConditions()
    {
        QFETCH(QVariant, islogin);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(bool, sends);
        h->backend().setDefault("login", BackendFake::ok(account()));
        launchWith(islogin, username, password);
        // The start-up's own silent login and the tab's, which runs while the tabs are built: the tab is never opened.
        const int expected = sends ? 2 : 0;
        // The wait ends early only if more requests than expected arrive; otherwise it times out
        // after 500 ms, and its result is deliberately ignored.
        d().waitFor([&] { return h->backend().requestsFor("login").size() > expected; }, 500);
        const auto logins = h->backend().requestsFor("login");
        QCOMPARE(logins.size(), expected);
        for (const auto &r : logins)
            QCOMPARE(r.json, (QJsonObject { { "mobile", username }, { "queryPwd", password } }));
        if (sends) {
            QVERIFY(d().tap("我的"));
            QCOMPARE(shownName(), QStringLiteral("张三"));
        }
    }

    void passwordInUserDefaultsIsNotUsed()
    {
        h->backend().setDefault("login", BackendFake::ok(account()));
        h->launch();
        defaults()->set("islogin", "1");
        defaults()->set("username", "13800138000");
        // The password is set only in the defaults, so no request goes out even though the other
        // conditions hold.
        defaults()->set("userpwd", "secret12");
        h->relaunch();
        d().waitFor([&] { return !h->backend().requestsFor("login").isEmpty(); }, 500);
        QVERIFY(h->backend().requestsFor("login").isEmpty());
    }

    void refusedReloginLeavesTheHeaderLoggedOut()
    {
        h->backend().setDefault(
            "login", BackendFake::json(QJsonObject { { "result", "0" }, { "message", "密码错误" } }));
        launchWith(QVariant("1"), "13800138000", "oldpass1");
        // Both silent logins are refused; the 200 ms pause lets their replies be handled before
        // the tab is opened.
        QVERIFY(d().waitFor([&] { return h->backend().requestsFor("login").size() == 2; }));
        d().waitFor([] { return false; }, 200);
        QVERIFY(d().tap("我的"));
        // A refused silent login shows no toast of its own when the tab opens.
        QCOMPARE(d().toast(), QString());
        QCOMPARE(shownName(), QStringLiteral("登录/注册"));
        QVERIFY(d().tap("设置"));
        QCOMPARE(d().toast(), QStringLiteral("请先登录"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
    }

    void headerAfterALoginAndRowsOpen()
    {
        h->backend().setDefault("login", BackendFake::ok(account()));
        launchWith({}, {}, {});
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QVERIFY(d().type("请输入手机号", "13800138000"));
        QVERIFY(d().type("请输入密码", "secret12"));
        QVERIFY(d().tap("loginButton"));
        // 200 ms lets the debounced login request leave.
        d().advance(200);
        QVERIFY(d().waitFor([&] { return d().navigationTitle() == QStringLiteral("我的"); }));
        QCOMPARE(shownName(), QStringLiteral("张三"));
        // No image address: the placeholder stays.
        QCOMPARE(d().find("headImageButton")->findChild<ImageView *>()->imageName(), QStringLiteral("头像100"));
        // 2100 ms lets the success toast expire before the rows are tapped.
        d().advance(2100);

        QVERIFY(d().tap("我的汽车"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的汽车"));
        // A page pushed from the tab keeps the tab bar visible.
        QVERIFY(!d().topScreen()->tabBarController()->isTabBarHidden());
        auto *table = d().topScreen()->navigationController()->viewControllers().first()->findChild<TableView *>();
        // While the pushed page is open, the tapped row stays selected.
        QVERIFY(table->indexPathForSelectedRow().has_value());
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
        // Back on the tab, the tapped row lets go of its highlight.
        d().advance(500);
        QVERIFY(!table->indexPathForSelectedRow().has_value());
        for (TableViewCell *cell : table->visibleCells())
            QVERIFY(!cell->isSelected() && !cell->isHighlighted());
        QVERIFY(d().tap("我的钱包"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的钱包"));
        // Once logged in, the wallet row opens directly and shows no gate toast.
        QCOMPARE(d().toast(), QString());
    }
};

// QTEST_MAIN supplies main and runs the private slots as tests.
QTEST_MAIN(TestMineTab)
#include "tst_minetab.moc"
