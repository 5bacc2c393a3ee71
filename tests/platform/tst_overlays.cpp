/*
 * Exercises the app's overlay widgets (alerts, action sheets, the progress HUD and the activity
 * view) inside a Window, through a Driver that taps, types, presses keys and advances a
 * ManualClock. init gives every test its own clock and instant animations, and cleanup undoes both
 * and resets the activity view's shared style, so settings from one test do not carry into the
 * next. The data-driven tests pair a _data table of titles and expected indexes with a body that
 * builds the overlay, checks its index bookkeeping and then taps a button by its title through the
 * Driver. The other tests check geometry, stacking order, blocking of taps and keys, and whether
 * timers are left on the clock.
 */
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/ActionSheet.h"
#include "ui/ActivityView.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/InputGate.h"
#include "ui/ProgressHud.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

namespace {
// A screen with one button that counts its taps.
class CounterScreen : public ViewController {
public:
    // Counts the button's clicks; tests read it to tell whether a tap reached the screen beneath
    // an overlay.
    int taps = 0;

protected:
    void viewDidLoad() override
    {
        auto *button = new QPushButton(QStringLiteral("开始充电"), this);
        // The Driver finds this button by its title, so tests tap it by text rather than by
        // coordinates.
        button->setGeometry(100, 300, 175, 44);
        connect(button, &QPushButton::clicked, this, [this]() { ++taps; });
    }
};
} // namespace

class TestOverlays : public QObject {
    Q_OBJECT
private:
    // Created in init and deleted in cleanup, so each test starts with its own clock and its own
    // pending count.
    ManualClock *m_clock = nullptr;

private Q_SLOTS:
    void init()
    {
        m_clock = new ManualClock;
        // Instant animations mean showing and dismissing need no clock time for transitions.
        Animations::setInstant(true);
    }

    void cleanup()
    {
        Animations::setInstant(false);
        delete m_clock;
        m_clock = nullptr;
        // The activity view's style is static state that activityViewTurnsAQuarterEveryHalfSecond
        // changes; resetting it to a default Style keeps that label text out of later tests.
        ActivityView::setStyle({});
    }

    // Each row gives the cancel title, the other titles, the expected full title list, the cancel
    // index, the title to tap and the index that tap must report. The alert puts the cancel title
    // first, so with cancel plus two others the list is cancel and then both others, and tapping
    // the second other reports 2.
    void alertIndexes_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("cancelIndex");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<int>("index");
        QTest::newRow("cancel and other, tap cancel")
            << "取消" << QStringList { "确定" } << QStringList { "取消", "确定" } << 0 << "取消" << 0;
        QTest::newRow("cancel and other, tap other")
            << "取消" << QStringList { "确定" } << QStringList { "取消", "确定" } << 0 << "确定" << 1;
        QTest::newRow("cancel only") << "知道了" << QStringList {} << QStringList { "知道了" } << 0 << "知道了" << 0;
        // An empty cancel string means there is no cancel button: the list holds only the others
        // and cancelButtonIndex is -1.
        QTest::newRow("one other only") << "" << QStringList { "确定" } << QStringList { "确定" } << -1 << "确定" << 0;
        QTest::newRow("two others") << "" << QStringList { "拍照", "相册" } << QStringList { "拍照", "相册" } << -1
                                    << "相册" << 1;
        QTest::newRow("cancel and two others")
            << "取消" << QStringList { "拍照", "相册" } << QStringList { "取消", "拍照", "相册" } << 0 << "相册" << 2;
    }

    void alertIndexes()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QStringList, titles);
        QFETCH(int, cancelIndex);
        QFETCH(QString, tap);
        QFETCH(int, index);

        Window window;
        Driver driver(&window, m_clock);
        // The test never deletes the alert; dismissingInCodeSkipsTheHandler shows that a dismissed
        // alert removes itself.
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出吗？"), cancel, others);
        QList<int> handled;
        // Both the callback and the clicked signal are checked, so a tap must report its index
        // through each of them exactly once.
        alert->clickedHandler = [&handled](int i) { handled << i; };
        QSignalSpy clicked(alert, &AlertView::clicked);
        alert->show();

        QCOMPARE(alert->buttonTitles(), titles);
        QCOMPARE(alert->numberOfButtons(), titles.size());
        QCOMPARE(alert->cancelButtonIndex(), cancelIndex);
        // driver.alert() describes what the Driver finds on screen, so this compares the visible
        // button titles with the alert's own list.
        QCOMPARE(driver.alert()->buttons, titles);
        QVERIFY(driver.tapAlertButton(tap));
        QCOMPARE(handled, QList<int> { index });
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), index);
        // Tapping any button, cancel or not, dismisses the alert.
        QCOMPARE(driver.alertCount(), 0);
    }

    // With exactly two buttons they share one row, cancel on the left. With three they stack: the
    // others run down in order and cancel sits at the bottom, although it keeps index 0.
    void twoButtonsSideBySideMoreStackedCancelLast()
    {
        Window window;
        Driver driver(&window, m_clock);
        auto *pair
            = new AlertView(QStringLiteral("提示"), QString(), QStringLiteral("取消"), { QStringLiteral("确定") });
        pair->show();
        const QRect cancel = pair->buttonAtIndex(0)->geometry();
        const QRect ok = pair->buttonAtIndex(1)->geometry();
        QCOMPARE(cancel.y(), ok.y());
        QVERIFY(cancel.right() < ok.left());
        // Both buttons must lie inside the card rectangle.
        QVERIFY(pair->cardRect().contains(cancel) && pair->cardRect().contains(ok));

        auto *stack = new AlertView(QStringLiteral("选择"), QString(), QStringLiteral("取消"),
            { QStringLiteral("拍照"), QStringLiteral("相册") });
        stack->show();
        const int y0 = stack->buttonAtIndex(0)->geometry().y();
        const int y1 = stack->buttonAtIndex(1)->geometry().y();
        const int y2 = stack->buttonAtIndex(2)->geometry().y();
        QVERIFY(y1 < y2);
        QVERIFY(y2 < y0);
        // Stacked buttons share the same left edge.
        QCOMPARE(stack->buttonAtIndex(1)->geometry().x(), stack->buttonAtIndex(0)->geometry().x());
        // The newer alert stands on top.
        QCOMPARE(driver.alert()->title, QStringLiteral("选择"));
    }

    // Alerts stack: only the top one takes taps, and dismissing it uncovers the one beneath, each
    // alert keeping its own handler.
    void twoAlertsEachRunTheirOwnHandler()
    {
        Window window;
        Driver driver(&window, m_clock);
        QStringList log;
        auto *first
            = new AlertView(QStringLiteral("第一个"), QString(), QStringLiteral("取消"), { QStringLiteral("确定") });
        first->clickedHandler = [&log](int i) { log << QStringLiteral("first:%1").arg(i); };
        first->show();
        auto *second = new AlertView(QStringLiteral("第二个"), QString(), QString(), { QStringLiteral("知道了") });
        second->clickedHandler = [&log](int i) { log << QStringLiteral("second:%1").arg(i); };
        second->show();

        QCOMPARE(driver.alertCount(), 2);
        QCOMPARE(driver.alert()->title, QStringLiteral("第二个"));
        // The first alert's buttons lie under the second's dimmed background.
        QVERIFY(!driver.tapAlertButton(QStringLiteral("确定")));
        QVERIFY(driver.tapAlertButton(QStringLiteral("知道了")));
        QCOMPARE(driver.alert()->title, QStringLiteral("第一个"));
        QVERIFY(driver.tapAlertButton(QStringLiteral("确定")));
        // The second alert's only button reported index 0, then the first alert's other button
        // reported 1, in the order they were tapped.
        QCOMPARE(log, QStringList({ "second:0", "first:1" }));
        QCOMPARE(driver.alertCount(), 0);
    }

    // Dismissing from code emits dismissed but does not call clickedHandler, and the alert deletes
    // itself, which the QPointer detects.
    void dismissingInCodeSkipsTheHandler()
    {
        Window window;
        Driver driver(&window, m_clock);
        bool ran = false;
        QPointer<AlertView> alert = new AlertView(QStringLiteral("提示"), QString(), QStringLiteral("取消"), {});
        alert->clickedHandler = [&ran](int) { ran = true; };
        QSignalSpy dismissed(alert.data(), &AlertView::dismissed);
        alert->show();
        alert->dismissWithClickedButtonIndex(0, true);
        // advance(0) lets pending work, such as the alert's removal, run before the checks.
        driver.advance(0);
        QVERIFY(!ran);
        QCOMPARE(dismissed.size(), 1);
        QCOMPARE(driver.alertCount(), 0);
        QVERIFY(alert.isNull());
    }

    // Unlike the alert, the sheet orders destructive first, then the others, then cancel last.
    // With all kinds that gives destructive 0, the two others 1 and 2, and cancel 3.
    void actionSheetIndexes_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("destructive");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("cancelIndex");
        QTest::addColumn<int>("destructiveIndex");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<int>("index");
        const QStringList photo { "拍照", "从相册选择" };
        QTest::newRow("all kinds") << "取消"
                                   << "删除" << photo << QStringList { "删除", "拍照", "从相册选择", "取消" } << 3 << 0
                                   << "从相册选择" << 2;
        QTest::newRow("all kinds, tap cancel")
            << "取消"
            << "删除" << photo << QStringList { "删除", "拍照", "从相册选择", "取消" } << 3 << 0 << "取消" << 3;
        QTest::newRow("no destructive") << "取消"
                                        << "" << photo << QStringList { "拍照", "从相册选择", "取消" } << 2 << -1
                                        << "拍照" << 0;
        QTest::newRow("destructive and cancel")
            << "取消"
            << "退出登录" << QStringList {} << QStringList { "退出登录", "取消" } << 1 << 0 << "退出登录" << 0;
        // With neither cancel nor destructive the titles are just the others, and both indexes are
        // -1.
        QTest::newRow("no cancel") << ""
                                   << "" << photo << photo << -1 << -1 << "从相册选择" << 1;
    }

    void actionSheetIndexes()
    {
        QFETCH(QString, cancel);
        QFETCH(QString, destructive);
        QFETCH(QStringList, others);
        QFETCH(QStringList, titles);
        QFETCH(int, cancelIndex);
        QFETCH(int, destructiveIndex);
        QFETCH(QString, tap);
        QFETCH(int, index);

        Window window;
        Driver driver(&window, m_clock);
        auto *sheet = new ActionSheet(QStringLiteral("更换头像"), cancel, destructive, others);
        int handled = -1;
        sheet->clickedHandler = [&handled](int i) { handled = i; };
        sheet->show();
        QCOMPARE(sheet->buttonTitles(), titles);
        QCOMPARE(sheet->cancelButtonIndex(), cancelIndex);
        QCOMPARE(sheet->destructiveButtonIndex(), destructiveIndex);
        // Buttons run down the sheet in index order, so cancel ends at the bottom.
        for (int i = 1; i < titles.size(); ++i)
            QVERIFY(sheet->buttonAtIndex(i - 1)->geometry().bottom() < sheet->buttonAtIndex(i)->geometry().top());
        // The last button, which is cancel when there is one, still ends above the window's bottom
        // edge.
        QVERIFY(sheet->buttonAtIndex(int(titles.size()) - 1)->geometry().bottom() < window.height());
        QCOMPARE(driver.alert()->title, QStringLiteral("更换头像"));
        // The Driver reaches the sheet through the same alert() accessor it uses for alerts,
        // matched here by the sheet's title.
        QVERIFY(driver.tapAlertButton(tap));
        QCOMPARE(handled, index);
        QCOMPARE(driver.alertCount(), 0);
    }

    // A title or message of any length leaves every button on screen and scrolls inside the card; a huge one
    // shows its beginning and costs no more than a short one.
    void longTextsKeepTheButtons_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("inTitle");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("alert, 600 in the title") << false << true << 600 << true;
        QTest::newRow("alert, 600 in the message") << false << false << 600 << true;
        // 20 * 1024 * 1024 characters; with the 3000 ms limit in the body, this row checks that
        // layout cost does not grow with text length.
        QTest::newRow("alert, 20 MB message") << false << false << 20 * 1024 * 1024 << true;
        // The sheet is wider: 600 characters still fit above its buttons.
        QTest::newRow("sheet, 600 in the title") << true << true << 600 << false;
        QTest::newRow("sheet, 20 MB title") << true << true << 20 * 1024 * 1024 << true;
    }
    void longTextsKeepTheButtons()
    {
        QFETCH(bool, sheet);
        QFETCH(bool, inTitle);
        QFETCH(int, length);
        QFETCH(bool, scrolls);
        Window window;
        Driver driver(&window, m_clock);
        QString text;
        text.reserve(length);
        // Every seventh character is a space, which gives the text break points for wrapping.
        for (int i = 0; i < length; ++i)
            text += QChar(i % 7 == 6 ? u' ' : u'充');
        // Times construction, show and the first advance together, checked against 3000 ms below.
        QElapsedTimer clock;
        clock.start();
        // Both AlertView and ActionSheet convert to ButtonOverlay, so the rest of the test treats
        // the two kinds alike.
        ButtonOverlay *overlay = nullptr;
        if (sheet)
            overlay = new ActionSheet(
                text, QStringLiteral("取消"), QString(), { QStringLiteral("拍照"), QStringLiteral("相册") });
        else
            overlay = new AlertView(inTitle ? text : QStringLiteral("提示"), inTitle ? QString() : text,
                QStringLiteral("取消"), { QStringLiteral("确定") });
        int handled = -1;
        overlay->clickedHandler = [&handled](int i) { handled = i; };
        overlay->show();
        driver.advance(0);
        // Laying out a cut text takes milliseconds; the whole one took about a minute.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The Driver reports the full text length even though each label is cut, so the overlay
        // keeps the whole string.
        QCOMPARE(inTitle ? driver.alert()->title.size() : driver.alert()->message.size(), qsizetype(length));

        for (int i = 0; i < overlay->numberOfButtons(); ++i)
            QVERIFY(window.rect().contains(overlay->buttonAtIndex(i)->geometry()));
        // The text sits in a ScrollView inside the overlay; scrolls says whether its content must
        // be taller than its visible height.
        auto *area = overlay->findChild<ScrollView *>();
        QVERIFY(area && area->isVisible());
        QVERIFY(window.rect().contains(area->geometry()));
        QCOMPARE(area->contentSize().height() > area->height(), scrolls);
        for (QLabel *label : area->findChildren<QLabel *>())
            QVERIFY(label->text().size() <= ButtonOverlay::kMaxTextLength);
        // The wheel brings the rest of the text into view.
        const QPoint inside = area->rect().center();
        // A wheel delta of -120 in y is one notch downward, sent straight to the scroll area at
        // its centre.
        QWheelEvent wheel(inside, area->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area, &wheel);
        // Gives any timed scrolling a full second to complete before the offset is read.
        driver.advance(1000);
        // Only content taller than the area can move, so a row that does not scroll keeps offset
        // 0.
        QCOMPARE(area->contentOffset().y() > 0, scrolls);

        // The cancel index differs by kind (0 for the alert, last for the sheet), so it is read
        // from the overlay.
        const int cancel = overlay->cancelButtonIndex();
        QVERIFY(driver.tapAlertButton(QStringLiteral("取消")));
        QCOMPARE(handled, cancel);
        QCOMPARE(driver.alertCount(), 0);
    }

    void overlayBlocksTapsBelow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("alert") << "alert";
        QTest::newRow("action sheet") << "sheet";
        QTest::newRow("hud over the screen") << "hud";
        QTest::newRow("activity view") << "activity";
    }

    // Taps reach the screen before an overlay is shown and after it is removed, but not while it
    // is up, so taps reads 1, then 1, then 2.
    void overlayBlocksTapsBelow()
    {
        QFETCH(QString, kind);
        Window window;
        auto *screen = new CounterScreen;
        window.setRootViewController(screen);
        Driver driver(&window, m_clock);
        QVERIFY(driver.tap(QStringLiteral("开始充电")));
        QCOMPARE(screen->taps, 1);

        // Each branch records how to remove its overlay, so the checks that follow are shared by
        // all kinds.
        std::function<void()> remove;
        if (kind == "alert") {
            auto *alert = new AlertView(QStringLiteral("提示"), QString(), QStringLiteral("取消"), {});
            alert->show();
            remove = [alert]() { alert->dismissWithClickedButtonIndex(0, false); };
        } else if (kind == "sheet") {
            auto *sheet = new ActionSheet(QString(), QStringLiteral("取消"), QString(), { QStringLiteral("分享") });
            sheet->show();
            // Index 1 is the sheet's cancel button, because the other title comes first and cancel
            // last.
            remove = [sheet]() { sheet->dismissWithClickedButtonIndex(1, false); };
        } else if (kind == "hud") {
            ProgressHud::show(screen, false);
            // hideFor returns true only when there was a HUD to hide; the QVERIFY inside the
            // lambda fails the test otherwise.
            remove = [screen]() { QVERIFY(ProgressHud::hideFor(screen, false)); };
        } else {
            ActivityView::showOn(screen);
            remove = [screen]() { ActivityView::removeFrom(screen); };
        }
        // The tap is still made, but the overlay keeps it from the button, so the count stays at
        // 1.
        QVERIFY(driver.tap(QStringLiteral("开始充电")));
        QCOMPARE(screen->taps, 1);

        remove();
        // advance(0) lets the removal complete before the next tap.
        driver.advance(0);
        QVERIFY(driver.tap(QStringLiteral("开始充电")));
        QCOMPARE(screen->taps, 2);
    }

    // The app's button: a click on it leaves the keyboard in the field being edited; in a pop-up Tab reaches it,
    // and a held Space or Return answers it once, its repeats nothing.
    void appButtonAnswersAKeyPressOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void appButtonAnswersAKeyPressOnce()
    {
        QFETCH(int, key);
        Window window;
        auto *screen = new ViewController;
        window.setRootViewController(screen);
        auto *field = new QLineEdit(screen);
        field->setPlaceholderText(QStringLiteral("搜索"));
        field->setGeometry(20, 100, 335, 36);
        auto *pageButton = new Button(QStringLiteral("开始充电"), screen);
        pageButton->setGeometry(100, 300, 175, 44);
        Driver driver(&window, m_clock);
        // Typing puts focus in the field; the tap on the app Button that follows must leave that
        // focus there.
        QVERIFY(driver.type(QStringLiteral("搜索"), QStringLiteral("ab")));
        QVERIFY(driver.tap(QStringLiteral("开始充电")));
        QCOMPARE(QApplication::focusWidget(), field);

        // A full-screen widget acts as the pop-up; after inputGate()->hold on it, a Tab is
        // expected to move focus to its Button.
        auto *popup = new QWidget(screen);
        popup->setGeometry(screen->rect());
        auto *confirm = new Button(QStringLiteral("确定"), popup);
        confirm->setGeometry(100, 400, 175, 44);
        int clicks = 0;
        connect(confirm, &QAbstractButton::clicked, popup, [&clicks]() { ++clicks; });
        popup->show();
        window.inputGate()->hold(popup, {});
        driver.pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), confirm);
        // One key-down, then three release and press pairs flagged as auto-repeat by the true
        // argument, then a final release, as from a held key. The test expects one click in total.
        driver.keyDown(Qt::Key(key));
        for (int i = 0; i < 3; ++i) {
            driver.keyUp(Qt::Key(key), true);
            driver.keyDown(Qt::Key(key), true);
        }
        driver.keyUp(Qt::Key(key));
        QCOMPARE(clicks, 1);
        // The key presses went to the confirm button and not the field, so its text is unchanged.
        QCOMPARE(field->text(), QStringLiteral("ab"));
    }

    // A HUD hidden with a delay keeps turning its spinner until the delay ends, is then deleted,
    // and leaves no timer on the clock.
    void hudHidesAfterDelayAndStopsSpinning()
    {
        Window window;
        auto *screen = new CounterScreen;
        window.setRootViewController(screen);
        Driver driver(&window, m_clock);
        // hideFor returns false when the view has no HUD.
        QVERIFY(!ProgressHud::hideFor(screen, true));

        QPointer<ProgressHud> hud = ProgressHud::show(screen, true);
        hud->setLabelText(QStringLiteral("正在提交"));
        QVERIFY(driver.isVisible(QStringLiteral("正在提交")));
        const int step = hud->spinnerStep();
        // Hide after 1000 ms: at 500 ms the spinner has moved, at 999 ms the HUD is still the one
        // for the screen, and at 1000 ms it is gone.
        hud->hide(true, 1000);
        driver.advance(500);
        QVERIFY(hud->spinnerStep() != step);
        driver.advance(499);
        QCOMPARE(ProgressHud::hudFor(screen), hud.data());
        driver.advance(1);
        QVERIFY(hud.isNull());
        QVERIFY(!driver.isVisible(QStringLiteral("正在提交")));
        // A pending count of 0 shows that the spinner and hide timers were both stopped.
        QCOMPARE(m_clock->pending(), 0);
    }

    void hudTextModeHasNoSpinner()
    {
        Window window;
        Driver driver(&window, m_clock);
        // Shown on the Window itself rather than on a view controller; hideFor on the same widget
        // finds it.
        ProgressHud *hud = ProgressHud::show(&window, false);
        hud->setMode(ProgressHud::Text);
        hud->setLabelText(QStringLiteral("网络不给力"));
        // Text mode leaves no timer on the clock, so no spinner is turning.
        QCOMPARE(m_clock->pending(), 0);
        QVERIFY(driver.isVisible(QStringLiteral("网络不给力")));
        QVERIFY(ProgressHud::hideFor(&window, false));
    }

    // The activity view fills the window and turns 90 degrees every 500 ms, within a 4-degree
    // tolerance. Showing it again replaces it, and removal clears ActivityView::current.
    void activityViewTurnsAQuarterEveryHalfSecond()
    {
        Window window;
        auto *screen = new CounterScreen;
        window.setRootViewController(screen);
        Driver driver(&window, m_clock);
        ActivityView::Style look;
        look.labelText = QStringLiteral("请稍候");
        // setStyle is static: the label set here shows on the view shown after it, and cleanup
        // resets it.
        ActivityView::setStyle(look);
        ActivityView *activity = ActivityView::showOn(screen);
        // Although it is shown on the screen, it covers the whole window rectangle.
        QCOMPARE(activity->geometry(), window.rect());
        QVERIFY(driver.isVisible(QStringLiteral("请稍候")));
        driver.advance(500);
        QVERIFY2(qAbs(activity->rotation() - 90) < 4, qPrintable(QString::number(activity->rotation())));
        driver.advance(500);
        QVERIFY2(qAbs(activity->rotation() - 180) < 4, qPrintable(QString::number(activity->rotation())));
        // A second one replaces the first.
        ActivityView *again = ActivityView::showOn(screen);
        driver.advance(0);
        QCOMPARE(ActivityView::current(), again);
        // After the second showOn only one ActivityView is left as a child of the window.
        QCOMPARE(window.findChildren<ActivityView *>().size(), 1);
        ActivityView::removeFrom(screen);
        driver.advance(0);
        QCOMPARE(ActivityView::current(), nullptr);
        QVERIFY(window.findChildren<ActivityView *>().isEmpty());
        QCOMPARE(m_clock->pending(), 0);
    }
};

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
