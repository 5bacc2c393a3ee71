/*
 * Launches the app through AppHarness with fake backend, credentials, location, push and payment
 * services, and checks start-up behaviour. It covers the guide on first launch, the tab shell,
 * silent login from stored credentials, geocoding of a location fix, location error alerts, WeChat
 * payment results, incoming URLs and push messages. Each case gets a new harness and a reset
 * Device in init. launch starts the app, and relaunch starts it again on the same stored defaults,
 * which is how cases get past the first-launch guide. Replies are set per endpoint with
 * setDefault, route or enqueue before the call that sends the request.
 */
#include "app/AppConfig.h"
#include "app/AppDelegate.h"
#include "app/GuideViewController.h"
#include "app/KvSimpleManager.h"
#include "app/MyTabBarController.h"
#include "app/TqTools.h"
#include "device/Device.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkActivity.h"
#include "support/AppHarness.h"
#include "support/FakeLocationManager.h"
#include "ui/NavigationController.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// Login reply body with the fields the silent login reads; the shared balance is taken from
// balanceIos, as the check on 88.00 shows.
QJsonObject account()
{
    return QJsonObject{{"mobile", "13800138000"}, {"consNo", "C1"}, {"consName", "张三"}, {"balance", "1"},
                       {"balanceIos", "88.00"}};
}
} // namespace

class TestLaunch : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    UserDefaults *defaults() { return UserDefaults::standard(); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Resets device state, including the system version that one case lowers to 7.1.
        Device::reset();
    }
    void cleanup() { h.reset(); }

    void firstLaunchShowsTheGuideThenTheTabs()
    {
        h->launch();
        QVERIFY(qobject_cast<GuideViewController *>(h->app().window()->rootViewController()));
        // Both flags are set by the first launch, and firstLaunch is cleared by the next one.
        QVERIFY(defaults()->boolean("everLaunched"));
        QVERIFY(defaults()->boolean("firstLaunch"));
        // Only the third page carries the enter button; tapping it shows the tab shell.
        auto *guide = qobject_cast<GuideViewController *>(h->app().window()->rootViewController());
        QCOMPARE(guide->pageControl->numberOfPages(), 3);
        // The page control follows the scroll view only when deceleration ends, so every page
        // change is followed by that signal.
        guide->scrollView->setCurrentPage(2, false);
        Q_EMIT guide->scrollView->didEndDecelerating();
        QCOMPARE(guide->pageControl->currentPage(), 2);
        guide->scrollView->setCurrentPage(0, false);
        Q_EMIT guide->scrollView->didEndDecelerating();
        QCOMPARE(guide->pageControl->currentPage(), 0);
        // Goes back to the third page, which holds the enter button, before tapping it.
        guide->scrollView->setCurrentPage(2, false);
        h->driver().tap(h->app().window()->findChild<QWidget *>("guideEnterButton"));
        QVERIFY(qobject_cast<MyTabBarController *>(h->app().window()->rootViewController()));
        QCOMPARE(h->driver().navigationTitle(), QStringLiteral("Ampora"));

        h->relaunch();
        QVERIFY(qobject_cast<MyTabBarController *>(h->app().window()->rootViewController()));
        QVERIFY(!defaults()->boolean("firstLaunch"));
    }

    void tabShellHasFourTabsInOrder()
    {
        h->launch();
        h->relaunch();
        auto *tabs = h->app().tabbarVC();
        QVERIFY(tabs);
        QStringList titles;
        for (ViewController *c : tabs->viewControllers())
            titles << c->tabBarItem().title;
        // Four tabs in a fixed order, read from each child's tab bar item.
        QCOMPARE(titles, (QStringList{"查找", "充电", "服务", "我的"}));
        // The map and the mine tab (whose page logs in again silently) are built with the shell; the others
        // when first shown.
        auto rootOf = [&](int tab) { return qobject_cast<NavigationController *>(tabs->viewControllers()[tab])->viewControllers().first(); };
        QVERIFY(rootOf(0)->isViewLoaded());
        QVERIFY(!rootOf(1)->isViewLoaded());
        QVERIFY(!rootOf(2)->isViewLoaded());
        QVERIFY(rootOf(3)->isViewLoaded());
        QVERIFY(h->driver().tap("服务"));
        QVERIFY(rootOf(2)->isViewLoaded());
        QVERIFY(h->driver().isVisible("更多充电服务即将上线，敬请期待"));
        QCOMPARE(h->driver().navigationTitle(), QStringLiteral("服务"));
        QVERIFY(h->driver().tap("我的"));
        QCOMPARE(h->driver().navigationTitle(), QStringLiteral("我的"));
    }

    void silentLoginConditions_data()
    {
        QTest::addColumn<QVariant>("islogin");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sends");
        // A login is sent only when islogin is stored, a username is stored and a password is
        // saved. An islogin of 0 sends nothing, while 1abc still sends.
        QTest::newRow("never stored") << QVariant() << "13800138000" << "secret12" << false;
        QTest::newRow("islogin 0") << QVariant("0") << "13800138000" << "secret12" << false;
        QTest::newRow("no password") << QVariant("1") << "13800138000" << "" << false;
        QTest::newRow("no username") << QVariant("1") << "" << "secret12" << false;
        QTest::newRow("all there") << QVariant("1") << "13800138000" << "secret12" << true;
        QTest::newRow("islogin 1abc") << QVariant("1abc") << "13800138000" << "secret12" << true;
    }
    void silentLoginConditions()
    {
        QFETCH(QVariant, islogin);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(bool, sends);
        // Each value is stored only when given, so an empty column leaves its key absent.
        if (islogin.isValid())
            defaults()->set("islogin", islogin);
        if (!username.isEmpty())
            defaults()->set("username", username);
        if (!password.isEmpty())
            h->credentials().save("userpwd", password, nullptr);
        h->backend().setDefault("login", BackendFake::ok(account()));
        h->launch();
        if (!sends) {
            // The condition is never true, so this simply waits 300 for a request that must not
            // come.
            h->driver().waitFor([] { return false; }, 300);
            QVERIFY(h->backend().requestsFor("login").isEmpty());
            QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
            return;
        }
        QVERIFY(h->driver().waitFor([] { return KvSimpleManager::sharedInstance()->isLogin; }));
        const auto r = h->backend().requestsFor("login").last();
        // The request carries the stored username as mobile and the saved password as queryPwd.
        QCOMPARE(r.json.value("mobile").toString(), username);
        QCOMPARE(r.json.value("queryPwd").toString(), password);
        QCOMPARE(KvSimpleManager::sharedInstance()->consName, QStringLiteral("张三"));
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, QStringLiteral("88.00"));
    }

    // A refusal, or a success that does not give the account, logs nobody in and shows nothing.
    void refusedSilentLoginChangesNothing_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        // Each reply lacks a usable account: a refusal, no data, data as an array, or an object
        // without a mobile.
        QTest::newRow("refused") << QJsonObject { { "result", "0" }, { "message", "密码错误" } };
        QTest::newRow("success without data") << QJsonObject { { "result", "1" }, { "message", "成功" } };
        QTest::newRow("success, data a list")
            << QJsonObject { { "result", "1" }, { "data", QJsonArray { account() } } };
        QTest::newRow("success, no mobile")
            << QJsonObject { { "result", "1" }, { "data", QJsonObject { { "consNo", "C1" } } } };
    }
    void refusedSilentLoginChangesNothing()
    {
        QFETCH(QJsonObject, reply);
        defaults()->set("islogin", "1");
        defaults()->set("username", "13800138000");
        h->credentials().save("userpwd", "oldpass1", nullptr);
        h->backend().setDefault("login", BackendFake::json(reply));
        h->launch();
        // The request must have been sent before the effects are checked, or the negative checks
        // below would pass without the reply being handled.
        QVERIFY(h->backend().waitForRequests(1));
        h->driver().waitFor([] { return false; }, 200);
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
        QCOMPARE(h->driver().toast(), QString());
        QVERIFY(!h->driver().alert().has_value());
        // The saved password is left as it was.
        QCOMPARE(h->credentials().secrets().value("userpwd"), QStringLiteral("oldpass1"));
    }

    void locationFixFillsTheAddress()
    {
        // Answers the reverse-geocode path with a formatted address, plus province and district
        // parts.
        h->backend().route("/v3/geocode/regeo", [](const BackendFake::RecordedRequest &) {
            return BackendFake::json(QJsonObject{
                {"status", "1"},
                {"regeocode", QJsonObject{{"formatted_address", "北京市朝阳区望京"},
                                          {"addressComponent", QJsonObject{{"province", "北京市"},
                                                                           {"district", "朝阳区"}}}}}});
        });
        h->launch();
        FakeLocationManager *location = h->location();
        QVERIFY(location);
        QVERIFY(location->isUpdatingLocation());
        // The first fix stops location updates.
        QVERIFY(location->deliverFix(Coordinate{39.99, 116.48}));
        QVERIFY(!location->isUpdatingLocation());
        QVERIFY(h->driver().waitFor([] { return !TqTools::shanreQueltInstance()->user_Address.isEmpty(); }));
        QCOMPARE(TqTools::shanreQueltInstance()->user_Address, QStringLiteral("北京市朝阳区望京"));
        // The city area joins the province and the district.
        QCOMPARE(TqTools::shanreQueltInstance()->user_CityArea, QStringLiteral("北京市朝阳区"));
        const auto r = h->backend().requests().last();
        // The location parameter puts longitude before latitude, each with six decimals.
        QCOMPARE(r.params.value("location"), QStringLiteral("116.480000,39.990000"));
    }

    // Fixes that come during the launch hold wait for it; only the first of them is looked up.
    void onlyTheFirstFixInTheHoldIsGeocoded()
    {
        int lookups = 0;
        h->backend().route("/v3/geocode/regeo", [&lookups](const BackendFake::RecordedRequest &) {
            ++lookups;
            return BackendFake::json(QJsonObject{{"status", "1"}, {"regeocode", QJsonObject{{"formatted_address", "望京"}}}});
        });
        // The hold length is read when launch runs, so it is set just before and put back to 0
        // right after for later cases.
        qputenv("AMPORA_LAUNCH_HOLD_MS", "2000");
        h->launch();
        qputenv("AMPORA_LAUNCH_HOLD_MS", "0");
        FakeLocationManager *location = h->location();
        QVERIFY(location->deliverFix(Coordinate{39.99, 116.48}));
        QVERIFY(location->deliverFix(Coordinate{39.90, 116.40}));
        QVERIFY(location->deliverFix(Coordinate{39.80, 116.30}));
        // No lookup is made while the hold lasts, however many fixes arrive.
        QCOMPARE(lookups, 0);
        // Ending the hold looks up only the first fix, 116.48,39.99, and only once, with updates
        // left stopped.
        h->driver().advance(2000);
        QVERIFY(h->driver().waitFor([&] { return lookups > 0; }));
        h->driver().waitFor([] { return false; }, 300);
        QCOMPARE(lookups, 1);
        QCOMPARE(h->backend().requests().last().params.value("location"), QStringLiteral("116.480000,39.990000"));
        QVERIFY(!location->isUpdatingLocation());
    }

    void locationDeniedAlertsOnlyAfterTheFirstLaunch()
    {
        h->launch();
        // On the first launch a code 1 error gives no alert.
        h->location()->deliverError(1);
        QVERIFY(!h->driver().alert().has_value());

        h->relaunch();
        h->location()->deliverError(1);
        auto alert = h->driver().alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->title, QStringLiteral("定位服务已关闭"));
        QCOMPARE(alert->message,
                 QStringLiteral("请到设置->隐私->定位服务中开启【Ampora】定位服务,以便我们能够准确获取您的位置信息"));
        QCOMPARE(alert->buttons, (QStringList{"取消", "设置"}));
        // The settings button opens exactly one URL through the system.
        QVERIFY(h->driver().tapAlertButton("设置"));
        QCOMPARE(h->system().urls().size(), 1);

        // Before iOS 8: one button, nothing opened.
        Device::setSystemVersion("7.1");
        h->relaunch();
        h->location()->deliverError(1);
        alert = h->driver().alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->buttons, QStringList{"我知道了"});
    }

    void otherLocationErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        // Codes 0 and 2 each give their own title with a single OK button, even on the first
        // launch.
        QTest::newRow("unknown") << 0 << "无法定位到你的位置";
        QTest::newRow("network") << 2 << "定位失败,稍后再试";
    }
    void otherLocationErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, title);
        h->launch();
        h->location()->deliverError(code);
        const auto alert = h->driver().alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->title, title);
        QCOMPARE(alert->buttons, QStringList{"确定"});
    }

    void weChatPaymentRefreshesTheBalanceOnlyOnSuccess()
    {
        h->launch();
        KvSimpleManager *s = KvSimpleManager::sharedInstance();
        s->mobile = "13800138000";
        s->balance = "10.00";
        BaseResp cancelled;
        cancelled.type = BaseResp::Type::PayResp;
        // The cancelled result sends no balance request; only the success results below do, which
        // the count of 1 shows.
        cancelled.errCode = BaseResp::UserCancel;
        h->app().onResp(cancelled);
        BaseResp paid = cancelled;
        paid.errCode = BaseResp::Success;
        // A refusal keeps the old balance.
        h->backend().enqueue("queryDefaultOrderBalanceInfo",
                             BackendFake::json(QJsonObject{{"result", "0"}, {"message", "x"}}));
        h->app().onResp(paid);
        QVERIFY(h->backend().waitForRequests(1));
        QCOMPARE(h->backend().requestsFor("queryDefaultOrderBalanceInfo").size(), 1);
        h->driver().waitFor([] { return false; }, 200);
        // A result-0 reply leaves the balance at 10.00.
        QCOMPARE(s->balance, QStringLiteral("10.00"));

        h->backend().enqueue("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject{{"balance", "60.00"}}));
        h->app().onResp(paid);
        QVERIFY(h->driver().waitFor([&] { return s->balance == "60.00"; }));
        // The stored mobile is sent as consNo.
        QCOMPARE(h->backend().requestsFor("queryDefaultOrderBalanceInfo").last().json.value("consNo").toString(),
                 QStringLiteral("13800138000"));
    }

    // The payment result comes back through the app's URL; the balance it brings replaces the known one only when it
    // is an amount, as on the wallet and the purchase pages.
    void weChatPaymentResultTakesOnlyAnAmount_data()
    {
        QTest::addColumn<QJsonValue>("balance");
        QTest::addColumn<QString>("kept");
        // A null or non-numeric balance keeps 10.00, while 60.5 replaces it.
        QTest::newRow("null") << QJsonValue() << "10.00";
        QTest::newRow("letters") << QJsonValue("abc") << "10.00";
        QTest::newRow("amount") << QJsonValue("60.5") << "60.5";
    }
    void weChatPaymentResultTakesOnlyAnAmount()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QString, kept);
        h->launch();
        KvSimpleManager *s = KvSimpleManager::sharedInstance();
        s->mobile = "13800138000";
        s->balance = "10.00";
        h->backend().enqueue("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balance", balance } }));
        // The URL's scheme is the WeChat app id, and with ret=0 the balance query is sent.
        QVERIFY(h->app().openURL(QUrl(AppConfig::weChatAppId() + "://pay/?ret=0")));
        // Waits until the request has gone out and no network activity is pending, so the reply
        // has been handled before the balance is read.
        QVERIFY(h->driver().waitFor([&] {
            return !h->backend().requestsFor("queryDefaultOrderBalanceInfo").isEmpty()
                && NetworkActivity::instance()->count() == 0;
        }));
        QCOMPARE(s->balance, kept);
    }

    void incomingUrls()
    {
        h->launch();
        QVERIFY(!h->app().openURL(QUrl()));
        QVERIFY(!h->app().openURL(QUrl("other://nothing")));
        // Both URLs are refused, and the payment fake records one processed URL across the two
        // calls.
        QCOMPARE(h->payment().processedUrls().size(), 1);
    }

    void pushAlertNeedsATextAndAnActiveApp()
    {
        h->launch();
        h->relaunch();
        QVERIFY(!h->push().registrations().isEmpty());
        QCOMPARE(h->push().registrations().last().typesMask, 7);
        // An alert given as a dictionary rather than text shows nothing. A plain-text alert shows
        // a two-button alert carrying that text.
        h->push().deliver({{"aps", QVariantMap{{"alert", QVariantMap{{"body", "x"}}}}}});
        QVERIFY(!h->driver().alert().has_value());
        h->push().deliver({{"aps", QVariantMap{{"alert", "充电完成"}}}});
        const auto alert = h->driver().alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->title, QStringLiteral("收到推送消息"));
        QCOMPARE(alert->message, QStringLiteral("充电完成"));
        QCOMPARE(alert->buttons, (QStringList{"取消", "确定"}));
        // Both notifications count as handled, including the one that showed nothing.
        QCOMPARE(h->push().handledNotifications().size(), 2);
    }
};

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
