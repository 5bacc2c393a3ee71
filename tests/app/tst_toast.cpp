/*
 * Tests the shared toast (PmMessageView) and the callback alert (QhAlertView) through a Driver on
 * a Window. A ManualClock means timed hides happen only when a test advances time. The toast tests
 * check panel size and centring, line breaks, the cap on long text, replacement by a second toast,
 * blocking of taps underneath, and posting from a worker thread. The alert tests check button
 * order and callback indexes, self-closing when there are no buttons, and that two stacked alerts
 * each run their own callback. cleanup turns instant animations back off after the alert tests
 * switch them on.
 */
#include "app/PmMessageView.h"
#include "app/QhAlertView.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/BalancedLabel.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QtTest>

namespace {
// A root screen with one button whose clicks are counted, used to see whether taps get through a
// toast.
class CounterScreen : public ViewController {
public:
    int taps = 0;

protected:
    void viewDidLoad() override
    {
        auto *button = new QPushButton(QStringLiteral("扫码充电"), this);
        button->setGeometry(100, 420, 175, 44);
        connect(button, &QPushButton::clicked, this, [this]() { ++taps; });
    }
};

void toast(const QString &text)
{
    // Every toast in this file goes through this helper with the same true flag.
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

class TestToast : public QObject {
    Q_OBJECT
private:
    ManualClock *m_clock = nullptr;

private Q_SLOTS:
    // The toast's timing is checked with its real fades, driven frame by frame by the manual clock.
    void init() { m_clock = new ManualClock; }

    // Runs after each test: restores real animations and drops the clock so the next test starts
    // at time zero.
    void cleanup()
    {
        Animations::setInstant(false);
        delete m_clock;
        m_clock = nullptr;
    }

    void oneShortLine()
    {
        Window window;
        Driver driver(&window, m_clock);
        toast(QStringLiteral("登录成功"));
        PmMessageView *view = PmMessageView::sharedInstance();
        QCOMPARE(driver.toast(), QStringLiteral("登录成功"));
        // The view covers the whole window. The panel is 180 wide and about 49 tall for one line,
        // centred to within 1 pixel, and the label is inset 10 on every side.
        QCOMPARE(view->geometry(), window.rect());
        QCOMPARE(view->panelV->width(), 180);
        QVERIFY2(qAbs(view->panelV->height() - 49) <= 1, qPrintable(QString::number(view->panelV->height())));
        const QPointF offCentre = QRectF(view->panelV->geometry()).center() - QRectF(window.rect()).center();
        QVERIFY(offCentre.manhattanLength() <= 1);
        QCOMPARE(view->messageLB->geometry(), QRect(10, 10, 160, view->panelV->height() - 20));
    }

    // The breaking itself is the label's; the toast gives it three lines and grows the panel with them.
    void twoLinesMakeATallerPanel()
    {
        Window window;
        Driver driver(&window, m_clock);
        toast(QStringLiteral("连接已断开，请检查手机网络"));
        PmMessageView *view = PmMessageView::sharedInstance();
        QCOMPARE(driver.toast(), QStringLiteral("连接已断开，请检查手机网络"));
        // The break falls after the full-width comma, and the second line raises the panel from
        // about 49 to about 66.
        QCOMPARE(view->messageLB->lines(), QStringList({ "连接已断开，", "请检查手机网络" }));
        QVERIFY2(qAbs(view->panelV->height() - 66) <= 1, qPrintable(QString::number(view->panelV->height())));
    }

    void longTextIsCapped()
    {
        Window window;
        Driver driver(&window, m_clock);
        const QString text = QStringLiteral("当前充电桩正在维护中，请选择附近其他可用的充电桩进行充电。").repeated(4);
        toast(text);
        PmMessageView *view = PmMessageView::sharedInstance();
        // Height stops at 100 + 32. driver.toast still reports the full text, while the label
        // shows three lines, the last ending in an ellipsis.
        QCOMPARE(view->panelV->height(), 100 + 32);
        QCOMPARE(driver.toast(), text);
        const QStringList lines = view->messageLB->lines();
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }

    // A reply's message of any size: the toast lays out only what its three lines can show.
    void hugeTextIsCutBeforeItIsLaidOut_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("Chinese") << QStringLiteral("充电");
        QTest::newRow("words") << QStringLiteral("charge ");
        QTest::newRow("line breaks") << QStringLiteral("电\n");
    }
    void hugeTextIsCutBeforeItIsLaidOut()
    {
        QFETCH(QString, unit);
        Window window;
        Driver driver(&window, m_clock);
        // About 20 million code units whatever the unit's length. The 3-second bound checks that
        // the time to show a toast does not grow with the full text.
        const QString text = unit.repeated(20 * 1024 * 1024 / unit.size());
        QElapsedTimer clock;
        clock.start();
        toast(text);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        PmMessageView *view = PmMessageView::sharedInstance();
        QCOMPARE(view->panelV->height(), 100 + 32);
        QVERIFY(window.rect().contains(view->panelV->geometry()));
        // The text the toast keeps is at most 600 units, and the capped panel still lies inside
        // the window.
        QVERIFY(driver.toast().size() <= 600);
        QCOMPARE(view->messageLB->lines().size(), 3);
        QVERIFY(view->messageLB->lines().last().endsWith(QChar(0x2026)));
    }

    void secondToastReplacesFirstAndStaysItsFullTime()
    {
        Window window;
        Driver driver(&window, m_clock);
        toast(QStringLiteral("第一条消息"));
        QWidget *panel = PmMessageView::sharedInstance()->panelV;
        driver.advance(1000);
        QCOMPARE(driver.toast(), QStringLiteral("第一条消息"));
        toast(QStringLiteral("第二条消息"));
        QCOMPARE(driver.toast(), QStringLiteral("第二条消息"));
        // The second message reuses the same panel widget instead of creating another.
        QCOMPARE(PmMessageView::sharedInstance()->panelV, panel);
        // The first message's close would have ended everything about a second from now.
        driver.advance(1900);
        QCOMPARE(driver.toast(), QStringLiteral("第二条消息"));
        QVERIFY(!PmMessageView::sharedInstance()->isHidden());
        // The second toast has been gone for 2100 ms, so its own display time ends between 1900
        // and 2100 ms after it was shown.
        driver.advance(200);
        QCOMPARE(driver.toast(), QString());
    }

    void toastBlocksTapsUntilGone()
    {
        Window window;
        auto *screen = new CounterScreen;
        window.setRootViewController(screen);
        Driver driver(&window, m_clock);
        toast(QStringLiteral("请先登录"));
        // The driver finds the button, but the toast's full-window view takes the tap, so the
        // count stays 0. After 2100 ms the toast is gone and the tap counts.
        QVERIFY(driver.tap(QStringLiteral("扫码充电")));
        QCOMPARE(screen->taps, 0);
        driver.advance(2100);
        QVERIFY(driver.tap(QStringLiteral("扫码充电")));
        QCOMPARE(screen->taps, 1);
    }

    void toastFromAnotherThread()
    {
        Window window;
        Driver driver(&window, m_clock);
        // The toast is posted from a worker thread. The test waits through the driver until it
        // appears, then joins the thread with a 5-second limit.
        QThread *worker = QThread::create([]() { toast(QStringLiteral("语音播报失败")); });
        worker->start();
        QVERIFY(driver.waitFor([&]() { return driver.toast() == QStringLiteral("语音播报失败"); }));
        QVERIFY(worker->wait(5000));
        delete worker;
    }

    void callbackAlertIndexes_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<int>("index");
        // Cancel comes first with index 0 and the other button gets 1. When only one title is
        // given, it is the only button and gets index 0.
        QTest::newRow("取消") << "取消"
                              << "确定" << QStringList { "取消", "确定" } << "取消" << 0;
        QTest::newRow("确定") << "取消"
                              << "确定" << QStringList { "取消", "确定" } << "确定" << 1;
        QTest::newRow("other alone") << ""
                                     << "去设置" << QStringList { "去设置" } << "去设置" << 0;
        QTest::newRow("cancel alone") << "我知道了"
                                      << "" << QStringList { "我知道了" } << "我知道了" << 0;
    }

    void callbackAlertIndexes()
    {
        QFETCH(QString, cancel);
        QFETCH(QString, other);
        QFETCH(QStringList, buttons);
        QFETCH(QString, tap);
        QFETCH(int, index);
        // Instant animations let the alert appear and close without advancing the clock.
        Animations::setInstant(true);
        Window window;
        Driver driver(&window, m_clock);
        QList<int> got;
        QhAlertView::showAlertTitle(
            QStringLiteral("温馨提示"), QStringLiteral("确定取消订单吗？"), cancel, other, [&got](int i) { got << i; });
        const auto alert = driver.alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->title, QStringLiteral("温馨提示"));
        QCOMPARE(alert->message, QStringLiteral("确定取消订单吗？"));
        QCOMPARE(alert->buttons, buttons);
        QVERIFY(driver.tapAlertButton(tap));
        QCOMPARE(got, QList<int> { index });
        // Tapping a button runs the callback exactly once and closes the alert.
        QCOMPARE(driver.alertCount(), 0);
    }

    void alertWithoutButtonsClosesItselfWithoutCallback()
    {
        Animations::setInstant(true);
        Window window;
        Driver driver(&window, m_clock);
        bool called = false;
        QhAlertView *kept = QhAlertView::showAlertTitle(
            QStringLiteral("提交成功"), QString(), QString(), QString(), [&called](int) { called = true; });
        QPointer<AlertView> alert = kept->alert;
        QVERIFY(!alert.isNull());
        // With no buttons the alert is still there at 1599 ms and gone at 1600. The QPointer
        // turning null shows the AlertView was deleted, and the callback never ran.
        driver.advance(1599);
        QCOMPARE(driver.alertCount(), 1);
        driver.advance(1);
        QCOMPARE(driver.alertCount(), 0);
        QVERIFY(alert.isNull());
        QVERIFY(!called);
    }

    void twoAlertsRunTheirOwnCallbacks()
    {
        Animations::setInstant(true);
        Window window;
        Driver driver(&window, m_clock);
        QStringList log;
        QhAlertView::showAlertTitle(QStringLiteral("删除收藏"), QString(), QStringLiteral("取消"),
            QStringLiteral("确定"), [&log](int i) { log << QStringLiteral("删除:%1").arg(i); });
        QhAlertView *kept = QhAlertView::showAlertTitle(QStringLiteral("退出登录"), QString(), QStringLiteral("取消"),
            QStringLiteral("确定"), [&log](int i) { log << QStringLiteral("退出:%1").arg(i); });
        // The later alert is on top, so the first tap on the second button reaches it with index
        // 1. The next tap reaches the earlier alert with index 0.
        QCOMPARE(driver.alertCount(), 2);
        QCOMPARE(kept->alert->title(), QStringLiteral("退出登录"));
        QVERIFY(driver.tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(driver.alert()->title, QStringLiteral("删除收藏"));
        QVERIFY(driver.tapAlertButton(QStringLiteral("取消")));
        QCOMPARE(log, QStringList({ "退出:1", "删除:0" }));
    }
};

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
