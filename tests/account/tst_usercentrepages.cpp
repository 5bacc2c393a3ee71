/*
 * Drives user-centre pages through a logged-in mine-tab session, pushing each page onto the
 * current navigation stack. Each case checks what the page shows and what it changes elsewhere:
 * the shared KvSimpleManager flags, the push service, the system URL opener and the fake backend.
 * Every case runs on a fresh MineTabSession built in init. The shared isOnOff flag is cleared both
 * before the session opens and again in cleanup, so one case's switch cannot carry into the next.
 * The helper accessors reach the harness and driver through the session, so they only work between
 * init and cleanup.
 */
#include "account/InformationSetViewController.h"
#include "account/InformationViewController.h"
#include "account/InheritConcertingViewController.h"
#include "account/MyViewController.h"
#include "account/NewConcerningViewController.h"
#include "account/QuestionViewController.h"
#include "account/ServiceViewController.h"
#include "account/UserCenterViewController.h"
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "support/MineTabSession.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Switch.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"

#include <QLabel>
#include <QtTest>

// The user-centre pages that no screen opens, pushed on the mine tab as a screen would push them.
class TestUserCentrePages : public QObject {
    Q_OBJECT
private:
    // Owned session; it is null outside init and cleanup, and every helper below dereferences it.
    std::unique_ptr<MineTabSession> s;
    AppHarness &h() { return s->harness(); }
    Driver &d() { return h().driver(); }
    // Takes the navigation controller of whichever screen is on top, which is the mine tab's stack
    // once the session has opened.
    NavigationController *nav() { return d().topScreen()->navigationController(); }

    // Pushes without animation, so the page is on top as soon as the call returns. It hands the
    // same pointer back so a case keeps typed access to the page.
    template <typename Page> Page *push(Page *page)
    {
        nav()->pushViewController(page, false);
        return page;
    }

private Q_SLOTS:
    void init()
    {
        // Cleared before the session opens so the messages-settings page starts with its switch
        // on.
        KvSimpleManager::sharedInstance()->isOnOff = false;
        s = std::make_unique<MineTabSession>();
        QVERIFY(s->openLoggedIn());
    }
    void cleanup()
    {
        // The session is torn down first, and then the shared flag is restored for the next case.
        s.reset();
        KvSimpleManager::sharedInstance()->isOnOff = false;
    }

    void messagesSettingsSwitchThePushService()
    {
        push(new InformationSetViewController);
        QCOMPARE(d().navigationTitle(), QStringLiteral("消息设置"));
        QVERIFY(d().topScreen()->tabBarController()->isTabBarHidden());
        auto *onOff = qobject_cast<Switch *>(d().find("onOff"));
        QVERIFY(onOff && onOff->isOn());
        // A baseline is taken because opening logged in may already have registered with the push
        // service; the later counts are relative to it.
        const int registrations = int(h().push().registrations().size());

        // Turning the switch off sets the shared flag and unregisters exactly once, without adding
        // a registration.
        QVERIFY(d().tap("onOff"));
        QVERIFY(!onOff->isOn());
        QVERIFY(KvSimpleManager::sharedInstance()->isOnOff);
        QCOMPARE(h().push().unregistrationCount(), 1);
        QCOMPARE(h().push().registrations().size(), registrations);

        // Turning it back on clears the flag and adds exactly one registration, asking for badge,
        // sound and alert with no categories.
        QVERIFY(d().tap("onOff"));
        QVERIFY(onOff->isOn());
        QVERIFY(!KvSimpleManager::sharedInstance()->isOnOff);
        QCOMPARE(h().push().registrations().size(), registrations + 1);
        QCOMPARE(
            h().push().registrations().last().typesMask, PushService::Badge | PushService::Sound | PushService::Alert);
        QVERIFY(h().push().registrations().last().categories.isEmpty());
    }

    void messagesSettingsShowPushOffOnTheNextVisit()
    {
        // The off state lives in the shared flag, so a second page instance reads it. Leaving and
        // coming back does not unregister a second time.
        push(new InformationSetViewController);
        QVERIFY(d().tap("onOff"));
        QVERIFY(d().tap("top_btn_ic_back.png"));
        push(new InformationSetViewController);
        QVERIFY(!qobject_cast<Switch *>(d().find("onOff"))->isOn());
        QCOMPARE(h().push().unregistrationCount(), 1);
    }

    void appointmentClickPushesTheAppointmentPage()
    {
        auto *mine = qobject_cast<UserCenterViewController *>(d().topScreen());
        QVERIFY(mine);
        mine->appointmentClick();
        // Moves the driver's clock on so the pushed page is on top before it is checked; the same
        // is done after going back.
        d().advance(1000);
        QCOMPARE(d().topScreenName(), QStringLiteral("AppointmentViewController"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("预约"));
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(1000);
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }

    void servicePageDialsOnLoading()
    {
        // The number is read from this environment variable while the page loads. It must be set
        // before the push and is unset right after, so it cannot leak into other cases.
        qputenv("AMPORA_SERVICE_PHONE", "10086");
        QVERIFY(h().system().urls().isEmpty());
        push(new ServiceViewController);
        qunsetenv("AMPORA_SERVICE_PHONE");
        QCOMPARE(d().navigationTitle(), QStringLiteral("联系客服"));
        QCOMPARE(h().system().urls().size(), 1);
        // Merely loading the page opens exactly one tel: URL built from the configured number.
        QCOMPARE(h().system().urls().first().toEncoded(), QByteArray("tel:10086"));
    }

    void messagesDeleteOneOrAll()
    {
        auto *mine = qobject_cast<UserCenterViewController *>(d().topScreen());
        QVERIFY(mine);
        auto *page = push(new InformationViewController);
        // The mine page is the delegate, so the count left over is reported to it on going back.
        page->setDelegate(mine);
        QVERIFY(d().isVisible("第0行") && d().isVisible("第3行"));
        // The page fills ten rows by itself, and only the first few are checked as visible.
        QCOMPARE(page->dataSource.size(), 10);

        // The bar button enters editing: its image changes and the delete-all control appears.
        QVERIFY(d().tap("lightBarBtn"));
        QCOMPARE(page->lightBarBtn->currentImageName(), QStringLiteral("woman@2x"));
        QVERIFY(d().isVisible("全部删除"));
        QVERIFY(d().tap("全部删除"));
        QCOMPARE(d().alert()->message, QStringLiteral("是否要全部删除"));
        // Cancelling the confirmation keeps all ten rows. Only confirming clears them and hides
        // the delete-all control.
        QVERIFY(d().tapAlertButton("取消"));
        QCOMPARE(page->dataSource.size(), 10);
        QVERIFY(d().tap("全部删除"));
        QVERIFY(d().tapAlertButton("确定"));
        QCOMPARE(page->dataSource.size(), 0);
        QVERIFY(!d().isVisible("第0行"));
        QVERIFY(!d().isVisible("全部删除"));

        // Going back tells the mine tab how many are left.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(mine->countLabel->text(), QStringLiteral("0"));
    }

    void downloadedQuestionsOpenTheirAnswers()
    {
        // Every request to the questions endpoint answers with the same two entries, each holding
        // a title and an answer.
        h().backend().setDefault("queryCommonQuestion",
            BackendFake::ok(QJsonArray { QJsonObject { { "title", "如何充值?" }, { "content", "在钱包中充值。" } },
                QJsonObject { { "title", "发票" }, { "content", "联系客服。" } } }));
        QVERIFY(d().tap("关于"));
        auto *about = qobject_cast<NewConcerningViewController *>(d().topScreen());
        QVERIFY(about);
        auto *questions = new QuestionViewController;
        // The about page is the delegate, so a good reply can be handed back to it.
        questions->setDelegate(about);
        push(questions);
        QVERIFY(d().waitFor([&] { return d().isVisible("如何充值?"); }));
        QVERIFY(d().isVisible("发票"));
        // The list reaches the bottom of the window.
        auto *list = questions->findChild<TableView *>();
        QVERIFY(list);
        // Maps the list's bottom edge into window coordinates and expects it to equal the window
        // height.
        QCOMPARE(list->mapTo(d().window(), QPoint(0, list->height())).y(), d().window()->height());
        QVERIFY(!d().isVisible("在钱包中充值。"));
        // Tapping a title toggles its answer: the first tap shows it and the second hides it
        // again.
        QVERIFY(d().tap("如何充值?"));
        QVERIFY(d().isVisible("在钱包中充值。"));
        QVERIFY(d().tap("如何充值?"));
        QVERIFY(!d().isVisible("在钱包中充值。"));

        // The reply told the about page, whose questions row now opens this list.
        QVERIFY(about->quesVC);
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QVERIFY(d().tap("常见问题"));
        QCOMPARE(d().topScreenName(), QStringLiteral("QuestionViewController"));
    }

    void refusedQuestionsShowTheMessage()
    {
        // The reply has result 0 with a message and a data list. The list must not be shown,
        // because the result is not a success.
        h().backend().setDefault("queryCommonQuestion",
            BackendFake::json(QJsonObject { { "result", "0" }, { "message", "暂无常见问题" },
                { "data", QJsonArray { QJsonObject { { "title", "旧问题" }, { "content", "旧答案" } } } } }));
        QVERIFY(d().tap("关于"));
        auto *about = qobject_cast<NewConcerningViewController *>(d().topScreen());
        auto *questions = new QuestionViewController;
        questions->setDelegate(about);
        push(questions);
        // Waits for the toast, which carries the reply's message.
        QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), QStringLiteral("暂无常见问题"));
        QVERIFY(!d().isVisible("旧问题"));
        // The about page was not told of questions: its row still opens the fixed ones.
        QVERIFY(!about->quesVC);
        d().advance(2500);
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QVERIFY(d().tap("常见问题"));
        // With no list handed to the delegate, the questions row opens the fixed page instead.
        QCOMPARE(d().topScreenName(), QStringLiteral("ConcerningViewController"));
    }

    void earlierAboutPageOpensTheSharePage()
    {
        push(new InheritConcertingViewController);
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
        // This row is found and tapped by its text. The cell at section 2, row 0 is then tapped to
        // open the share page.
        QVERIFY(d().tap("  3.为什么我智能电卡会被锁定，怎么解锁?"));
        auto *cell = d().topScreen()->findChild<TableView *>()->cellForRow({ 2, 0 });
        QVERIFY(cell);
        d().tap(cell);
        QCOMPARE(d().navigationTitle(), QStringLiteral("推荐分享"));
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
    }

    void olderMinePageShowsItsRows()
    {
        push(new MyViewController);
        // Each row text must be visible, including the balance and counts. QVERIFY2 names the
        // missing row by its text.
        for (const char *row : { "个人信息", "我的消息", "充电卡申请", "我的业务", "网上挂失/解挂", "设置", "退出登录",
                 "登录/注册", "余额: 999.00元", "冲电卡: 3", "预约: 10" })
            QVERIFY2(d().isVisible(QString::fromUtf8(row)), row);
        // Tapping log out here keeps this page on top and leaves the shared login flag set.
        QVERIFY(d().tap("退出登录"));
        QCOMPARE(d().topScreenName(), QStringLiteral("MyViewController"));
        QVERIFY(KvSimpleManager::sharedInstance()->isLogin);
    }
};

QTEST_MAIN(TestUserCentrePages)
#include "tst_usercentrepages.moc"
