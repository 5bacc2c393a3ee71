/*
 * Launches the app logged in through an AppHarness, opens the "我的" tab and pushes account pages
 * straight onto its navigation stack, then drives them by tapping labels and checking navigation
 * titles, tab-bar visibility and delegate reports. A single Recorder serves as delegate for both
 * the sex page and the name page and collects every string they report. Each test gets a fresh
 * harness with the login flag cleared first, and cleanup destroys it, so no screen state carries
 * over. The last test lays out two cells on their own, without launching the app.
 */
#include "account/ChooseLocationCell.h"
#include "account/RealNameTableViewCell.h"
#include "account/RealNameViewController.h"
#include "account/SexChooseViewController.h"
#include "account/SexChooseViewControllerDelegate.h"
#include "account/WriteNameViewController.h"
#include "account/WriteNameViewControllerDelegate.h"
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "support/LoggedInLaunch.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <QtTest>

namespace {
// Implements both delegate interfaces so one object can serve either page; each callback appends
// to got, so a test sees both how many reports came and in what order.
struct Recorder : SexChooseViewControllerDelegate, WriteNameViewControllerDelegate {
    QStringList got;
    void ButtonSelcteWithStr(const QString &str) override { got << str; }
    void cellSelcteWithStr(const QString &str) override { got << str; }
};
} // namespace

// The account pages that no screen opens, pushed onto the mine tab's stack as an opener would.
class TestAccountPages : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // Only meaningful once openMineTab has put a screen on top.
    NavigationController *nav() { return d().topScreen()->navigationController(); }

    // A failing QVERIFY here returns from this helper only, so the calling test keeps running
    // after the failure is recorded.
    void openMineTab()
    {
        QVERIFY(LoggedInLaunch::launch(*h));
        QVERIFY(d().tap("我的"));
    }

private Q_SLOTS:
    void init()
    {
        // Cleared before the harness is built, so every launch starts logged out and
        // LoggedInLaunch performs the login.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    // Each row gives the menu row to tap and the title of the page that row opens.
    void realNameMenuOpensBothPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("opens");
        QTest::newRow("set") << "设置实名制认证"
                             << "实名认证";
        QTest::newRow("reset") << "重置实名制认证"
                               << "重置实名制设置";
    }
    void realNameMenuOpensBothPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, opens);
        openMineTab();
        // Pushed without animation so the title and tab-bar checks can follow at once.
        nav()->pushViewController(new RealNameViewController, false);
        QCOMPARE(d().navigationTitle(), QStringLiteral("实名制认证"));
        QVERIFY(d().topScreen()->tabBarController()->isTabBarHidden());
        QVERIFY(d().tap(row));
        QCOMPARE(d().navigationTitle(), opens);
        // The first back tap returns to the real-name menu and the second to the tab root, where
        // the tab bar shows again.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("实名制认证"));
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
        QVERIFY(!d().topScreen()->tabBarController()->isTabBarHidden());
    }

    void sexPageReportsTheTitleAndGoesBack()
    {
        openMineTab();
        Recorder recorder;
        auto *page = new SexChooseViewController;
        page->delegate = &recorder;
        nav()->pushViewController(page, false);
        QCOMPARE(d().navigationTitle(), QStringLiteral("性别选择"));
        // One tap both reports "女" to the delegate and pops the page, which the title back at "我的"
        // confirms.
        QVERIFY(d().tap("女"));
        QCOMPARE(recorder.got, QStringList { "女" });
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }

    void namePageTakesTheTextUnchecked()
    {
        openMineTab();
        Recorder recorder;
        auto *page = new WriteNameViewController;
        page->delegate = &recorder;
        nav()->pushViewController(page, false);
        // The text, including the space and the period, reaches the delegate unchanged.
        QVERIFY(d().type("nameTF", "a b."));
        QVERIFY(d().tap("确定"));
        QCOMPARE(recorder.got, QStringList { "a b." });
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }

    void cellLayouts()
    {
        RealNameTableViewCell realName(TableViewCell::Style::Default, "cellIdentifier");
        realName.resize(375, 44);
        realName.textLabel()->setText("设置实名制认证");
        realName.layoutIfNeeded();
        // The 20x20 image box sits at (15, 10), and the label starts at 45 = 15 + 20 + 10.
        QCOMPARE(realName.imageView()->geometry(), QRect(15, 10, 20, 20));
        QCOMPARE(realName.textLabel()->geometry(), QRect(45, 10, 200, 20));
        QCOMPARE(realName.textLabel()->font().pixelSize(), 14);
        // An image of another shape keeps its proportions: a 2:1 image fills the box's width, centred.
        QPixmap wide(40, 20);
        wide.fill(Qt::red);
        realName.imageView()->setPixmap(wide);
        realName.layoutIfNeeded();
        QCOMPARE(realName.imageView()->geometry(), QRect(15, 10, 20, 20));
        // A 40x20 image fitted into the 20x20 box scales to 20x10 and is offset by 5, so it covers
        // rows 5 to 14: row 10 is red, while rows 2 and 17 are not.
        const QImage drawn = realName.imageView()->grab().toImage();
        QVERIFY(drawn.pixelColor(10, 10) == QColor(Qt::red));
        QVERIFY(drawn.pixelColor(10, 2) != QColor(Qt::red));
        QVERIFY(drawn.pixelColor(10, 17) != QColor(Qt::red));

        ChooseLocationCell location;
        location.resize(300, 30);
        location.layoutIfNeeded();
        // Insets of 12 on each side give 300 - 24 = 276 wide, and 5 at top and bottom give 30 - 10
        // = 20 high.
        QCOMPARE(location.textLabel()->geometry(), QRect(12, 5, 276, 20));
        QCOMPARE(location.textLabel()->alignment(), Qt::AlignCenter);
    }
};

QTEST_MAIN(TestAccountPages)
#include "tst_accountpages.moc"
