#include "device/Motion.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/InputGate.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {
// A page with a search field and one button whose tap runs what the test gives it and is counted.
class ButtonPage : public ViewController {
public:
    explicit ButtonPage(const QString &title)
        : m_title(title)
    {
    }

    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    int taps = 0;
    std::function<void()> onTap;
    QRect buttonRect = QRect(100, 300, 175, 44);

protected:
    void viewDidLoad() override
    {
        field = new QLineEdit(this);
        field->setPlaceholderText(QStringLiteral("搜索"));
        field->setGeometry(20, 100, 335, 36);
        button = new QPushButton(m_title, this);
        button->setGeometry(buttonRect);
        // As the app's buttons: a click gives it no keyboard, so nothing taking the keyboard lets it up.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this]() {
            ++taps;
            if (onTap)
                onTap();
        });
    }

private:
    QString m_title;
};

enum class Opens { Alert, Sheet, Page };
// How the window goes out of the person's sight.
enum class Away { Minimised, Hidden, OtherWindow, OtherDesktop };

// Counts what the X server delivered to the app's windows, so a test knows when xdotool's input has arrived.
class Delivered : public QObject {
public:
    // Ahead of every filter installed so far, the gate's among them, so it sees what they take.
    void watchFirst()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count(QEvent::Type type, int key = 0) const
    {
        return int(std::count_if(m_seen.cbegin(), m_seen.cend(),
            [&](const std::pair<QEvent::Type, int> &s) { return s.first == type && (!key || s.second == key); }));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWindowType())
            return false;
        if (event->type() == QEvent::KeyRelease)
            m_seen.push_back({ event->type(), static_cast<QKeyEvent *>(event)->key() });
        else if (event->type() == QEvent::MouseButtonDblClick)
            m_seen.push_back({ event->type(), 0 });
        return false;
    }

private:
    QList<std::pair<QEvent::Type, int>> m_seen;
};

// What a tap opens: an overlay with buttons titled "取消" and "确定", or a page with a button of its own.
struct Opened {
    QList<int> answers;
    ButtonPage *page = nullptr;
};
} // namespace

Q_DECLARE_METATYPE(Opens)
Q_DECLARE_METATYPE(Away)

class TestInputGate : public QObject {
    Q_OBJECT

    ManualClock *m_clock = nullptr;
    Window *m_window = nullptr;
    NavigationController *m_nav = nullptr;
    ButtonPage *m_page = nullptr;
    Driver *m_driver = nullptr;
    Delivered m_delivered;
    QProcess m_windowManager;

    Driver &d() { return *m_driver; }

    ButtonOverlay *makeOverlay(Opens kind)
    {
        if (kind == Opens::Sheet)
            return new ActionSheet(
                QStringLiteral("选择"), QStringLiteral("取消"), QString(), { QStringLiteral("确定") });
        return new AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出吗？"), QStringLiteral("取消"),
            { QStringLiteral("确定") });
    }

    // Opens what kind names; answers collects the indexes an overlay was answered with.
    void open(Opens kind, Opened &opened)
    {
        if (kind == Opens::Page) {
            opened.page = new ButtonPage(QStringLiteral("下一步"));
            opened.page->buttonRect = m_page->buttonRect;
            m_nav->pushViewController(opened.page, false);
            return;
        }
        ButtonOverlay *overlay = makeOverlay(kind);
        overlay->clickedHandler = [&opened](int index) { opened.answers << index; };
        overlay->show();
    }

    void placeButtonAt(const QRect &inWindow)
    {
        m_page->buttonRect = QRect(m_page->mapFrom(m_window, inWindow.topLeft()), inWindow.size());
        m_page->button->setGeometry(m_page->buttonRect);
    }

    // Where the overlay of kind has its "确定" in the window.
    QRect confirmRect(Opens kind)
    {
        if (kind == Opens::Page)
            return QRect(m_page->button->mapTo(m_window, QPoint(0, 0)), m_page->button->size());
        ButtonOverlay *probe = makeOverlay(kind);
        probe->show();
        QAbstractButton *confirm = probe->buttonAtIndex(probe->buttonTitles().indexOf(QStringLiteral("确定")));
        const QRect rect(confirm->mapTo(m_window, QPoint(0, 0)), confirm->size());
        probe->dismissWithClickedButtonIndex(0, false);
        wait(1000);
        return rect;
    }

    // After a double click on the page's button (Qt paired the clicks, as it does a person's): the first click
    // opened what kind names, and the second answered nothing there.
    void checkSecondClickAnsweredNothing(Opens kind, const Opened &opened, int pairsBefore)
    {
        QVERIFY(m_delivered.count(QEvent::MouseButtonDblClick) > pairsBefore);
        QCOMPARE(m_page->taps, 1);
        QCOMPARE(opened.answers, QList<int> {});
        if (kind == Opens::Page) {
            QCOMPARE(d().topScreen(), opened.page);
            QCOMPARE(opened.page->taps, 0);
        } else {
            QCOMPARE(d().alertCount(), 1);
        }
    }

    // One row for each kind of what opens.
    static void kindRows(std::initializer_list<Opens> kinds)
    {
        QTest::addColumn<Opens>("kind");
        for (const Opens kind : kinds)
            QTest::newRow(kind == Opens::Alert ? "alert" : kind == Opens::Sheet ? "action sheet" : "page") << kind;
    }

    static bool x11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    void wait(int ms)
    {
        if (m_clock)
            d().advance(ms);
        else
            QTest::qWait(ms);
    }

    // Runs xdotool with commands, then a Shift key as a marker, and waits until the marker has reached the app: all
    // that came before it has been delivered then.
    bool xdo(const QString &commands)
    {
        const int marks = m_delivered.count(QEvent::KeyRelease, Qt::Key_Shift);
        QProcess xdotool;
        xdotool.start(
            QStringLiteral("xdotool"), (commands + QStringLiteral(" key shift")).split(' ', Qt::SkipEmptyParts));
        return d().waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000)
            && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0
            && d().waitFor([&] { return m_delivered.count(QEvent::KeyRelease, Qt::Key_Shift) > marks; });
    }

    // xdotool's words for the pointer over a widget's centre.
    QString pointerOver(QWidget *w) const
    {
        const QPoint at = w->mapToGlobal(w->rect().center());
        return QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y());
    }

    void goAway(Away away, QWidget &other)
    {
        switch (away) {
        case Away::Minimised:
            m_window->setWindowState(Qt::WindowMinimized);
            QTRY_VERIFY(m_window->isMinimized());
            break;
        case Away::Hidden:
            m_window->hide();
            QTRY_VERIFY(!m_window->windowHandle()->isExposed());
            break;
        case Away::OtherWindow:
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            break;
        case Away::OtherDesktop:
            // The window leaves with its desktop, and the keyboard with it.
            QCOMPARE(
                QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QStringLiteral("1") }),
                0);
            QTRY_VERIFY(!m_window->windowHandle()->isExposed());
            break;
        }
        QVERIFY(
            !m_window->windowHandle()->isActive() || !m_window->windowHandle()->isExposed() || m_window->isMinimized());
    }

    void comeBack(Away away)
    {
        if (away == Away::Minimised) {
            m_window->setWindowState(Qt::WindowNoState);
            QTRY_VERIFY(!m_window->isMinimized());
            // The platform answers both state changes once more.
            QCoreApplication::processEvents();
            QVERIFY(!m_window->isMinimized());
        }
        if (away == Away::OtherDesktop)
            QCOMPARE(
                QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QStringLiteral("0") }),
                0);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

private Q_SLOTS:
    // Under X, a window manager with virtual desktops, as a person has.
    void initTestCase()
    {
        if (!x11())
            return;
        m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        QVERIFY2(m_windowManager.waitForStarted(), "openbox did not start");
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         QProcess probe;
                         probe.start(QStringLiteral("xdotool"), { QStringLiteral("get_num_desktops") });
                         return probe.waitForFinished() && probe.exitCode() == 0;
                     },
                     10000),
            "no window manager answers");
        QCOMPARE(
            QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("set_num_desktops"), QStringLiteral("2") }),
            0);
    }

    void cleanupTestCase()
    {
        if (m_windowManager.state() == QProcess::NotRunning)
            return;
        m_windowManager.terminate();
        m_windowManager.waitForFinished();
    }

    void init()
    {
        Animations::setInstant(true);
        // Under a real X server the window system's own time counts: the rows there wait as a person does.
        m_clock = x11() ? nullptr : new ManualClock;
        m_window = new Window;
        m_page = new ButtonPage(QStringLiteral("开始"));
        m_nav = new NavigationController(m_page);
        m_window->setRootViewController(m_nav);
        m_driver = new Driver(m_window, m_clock);
        m_delivered.watchFirst();
    }

    void cleanup()
    {
        delete m_driver;
        delete m_window;
        Scheduler::setInstance(nullptr);
        delete m_clock;
        Animations::setInstant(false);
    }

    // What only a window system shows, with its own timing: a double click as the X server pairs it, a press held
    // across an alert's arrival, and an alert that came while the window was unmapped, on another desktop or without
    // the keyboard. These rows run under Xvfb with a window manager.
    void x11DoubleClickNeverAnswersWhatItOpened_data() { doubleClickNeverAnswersWhatItOpened_data(); }
    void x11DoubleClickNeverAnswersWhatItOpened()
    {
        if (!x11())
            QSKIP("needs an X server; this runs under Xvfb");
        QFETCH(Opens, kind);
        QFETCH(int, interval);
        placeButtonAt(confirmRect(kind));
        Opened opened;
        m_page->onTap = [&]() { open(kind, opened); };
        QTest::qWait(500);
        const int pairs = m_delivered.count(QEvent::MouseButtonDblClick);
        QVERIFY(xdo(pointerOver(m_page->button) + QStringLiteral(" click --repeat 2 --delay %1 1").arg(interval)));
        checkSecondClickAnsweredNothing(kind, opened, pairs);
        if (QTest::currentTestFailed() || kind == Opens::Page)
            return;
        QTest::qWait(InputGate::kSettleMs + 100);
        auto *overlay = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        QVERIFY(overlay);
        QVERIFY(xdo(pointerOver(overlay->buttonAtIndex(1)) + QStringLiteral(" click 1")));
        QCOMPARE(opened.answers, QList<int> { 1 });
    }

    void x11PressHeldAcrossAnAlertsArrival()
    {
        if (!x11())
            QSKIP("needs an X server; this runs under Xvfb");
        placeButtonAt(confirmRect(Opens::Alert));
        Opened opened;
        QTest::qWait(500);
        QTimer::singleShot(300, m_window, [&]() { open(Opens::Alert, opened); });
        QVERIFY(xdo(pointerOver(m_page->button) + QStringLiteral(" mousedown 1 sleep 1 mouseup 1")));
        QCOMPARE(d().alertCount(), 1);
        QCOMPARE(m_page->taps, 0);
        QCOMPARE(opened.answers, QList<int> {});
    }

    // On a page, the click that brings the window back from another one is taken, as desktops take it: only what
    // has just come on screen waits to be seen.
    void x11PageTakesTheClickThatActivatesTheWindow()
    {
        if (!x11())
            QSKIP("needs an X server; this runs under Xvfb");
        QTest::qWait(500);
        QWidget other;
        other.resize(200, 200);
        goAway(Away::OtherWindow, other);
        QVERIFY(xdo(pointerOver(m_page->button) + QStringLiteral(" click 1")));
        QVERIFY(d().waitFor([&] { return m_page->taps == 1; }));
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void x11SettlesOnlyWhileTheWindowIsSeen_data()
    {
        QTest::addColumn<Away>("away");
        QTest::newRow("unmapped") << Away::Hidden;
        QTest::newRow("another desktop") << Away::OtherDesktop;
        QTest::newRow("another window active") << Away::OtherWindow;
    }
    void x11SettlesOnlyWhileTheWindowIsSeen()
    {
        if (!x11())
            QSKIP("needs an X server; this runs under Xvfb");
        QFETCH(Away, away);
        QTest::qWait(500);
        Opened opened;
        QWidget other;
        other.resize(200, 200);
        goAway(away, other);
        open(Opens::Alert, opened);
        QTest::qWait(1500);
        comeBack(away);
        auto *alert = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        QVERIFY(alert);
        QVERIFY(xdo(pointerOver(alert->buttonAtIndex(1)) + QStringLiteral(" click 1")));
        QCOMPARE(opened.answers, QList<int> {});
        QTest::qWait(InputGate::kSettleMs + 100);
        QVERIFY(xdo(QStringLiteral("click 1")));
        QCOMPARE(opened.answers, QList<int> { 1 });
    }

    // The second click of a double click lands where the first one opened an alert, a sheet or a page: it answers
    // and taps nothing there. A tap made once they have been seen does.
    void doubleClickNeverAnswersWhatItOpened_data()
    {
        QTest::addColumn<Opens>("kind");
        QTest::addColumn<int>("interval");
        QTest::newRow("alert, 150 ms") << Opens::Alert << 150;
        QTest::newRow("alert, 300 ms") << Opens::Alert << 300;
        QTest::newRow("action sheet, 150 ms") << Opens::Sheet << 150;
        QTest::newRow("action sheet, 300 ms") << Opens::Sheet << 300;
        QTest::newRow("page, 150 ms") << Opens::Page << 150;
        QTest::newRow("page, 300 ms") << Opens::Page << 300;
    }
    void doubleClickNeverAnswersWhatItOpened()
    {
        QFETCH(Opens, kind);
        QFETCH(int, interval);
        // The page's button stands where the opened thing has its "确定".
        placeButtonAt(confirmRect(kind));
        Opened opened;
        m_page->onTap = [&]() { open(kind, opened); };

        const int pairs = m_delivered.count(QEvent::MouseButtonDblClick);
        d().doubleClick(m_page->button, interval);
        checkSecondClickAnsweredNothing(kind, opened, pairs);
        if (QTest::currentTestFailed())
            return;
        if (kind == Opens::Page) {
            QVERIFY(d().tap(QStringLiteral("下一步")));
            QCOMPARE(opened.page->taps, 1);
            return;
        }
        QVERIFY(d().tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(opened.answers.size(), 1);
        QCOMPARE(d().alertCount(), 0);
    }

    // A press begun before an overlay or a page came does nothing when it is lifted: neither the button it began
    // on nor what stands there now takes it.
    void pressBegunBeforeItCameDoesNothing_data() { kindRows({ Opens::Alert, Opens::Page }); }
    void pressBegunBeforeItCameDoesNothing()
    {
        QFETCH(Opens, kind);
        placeButtonAt(confirmRect(kind));
        Opened opened;
        // A reply arrives while the finger is down.
        m_clock->after(300, m_window, [&]() { open(kind, opened); });
        d().hold(m_page->button, 1000);
        QCOMPARE(m_page->taps, 0);
        QVERIFY(!m_page->button->isDown());
        QCOMPARE(opened.answers, QList<int> {});
        if (kind == Opens::Page)
            QCOMPARE(opened.page->taps, 0);
        else
            QCOMPARE(d().alertCount(), 1);
    }

    // The half second an overlay waits counts only while the person sees it: the window exposed and active. One
    // that came up, or stood, while the window was minimised, hidden (unmapped) or while another window had the
    // keyboard takes no click at once when the window is back, however long it stood there.
    void settlesOnlyWhileTheWindowIsSeen_data()
    {
        QTest::addColumn<Away>("away");
        QTest::addColumn<bool>("alertFirst");
        for (const bool first : { false, true }) {
            const char *when = first ? "standing before" : "coming meanwhile";
            QTest::addRow("minimised, %s", when) << Away::Minimised << first;
            QTest::addRow("hidden, %s", when) << Away::Hidden << first;
            QTest::addRow("another window active, %s", when) << Away::OtherWindow << first;
        }
    }
    void settlesOnlyWhileTheWindowIsSeen()
    {
        QFETCH(Away, away);
        QFETCH(bool, alertFirst);
        Opened opened;
        if (alertFirst) {
            open(Opens::Alert, opened);
            d().advance(2000);
        }
        QWidget other;
        goAway(away, other);
        if (!alertFirst)
            open(Opens::Alert, opened);
        d().advance(5000);
        comeBack(away);
        d().advance(50);
        auto *alert = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        QVERIFY(alert);
        // The click that brings the window back, and one soon after, answer nothing.
        d().tapAtOnce(alert->buttonAtIndex(1));
        QCOMPARE(opened.answers, QList<int> {});
        QCOMPARE(m_window->inputGate()->msBeforePressAt(QPoint(187, 333)), 450);
        d().advance(449);
        d().tapAtOnce(alert->buttonAtIndex(1));
        QCOMPARE(opened.answers, QList<int> {});
        QVERIFY(d().tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(opened.answers, QList<int> { 1 });
    }

    // Of two alerts, the lower one counts its half second from when it is on top: a click soon after the upper one
    // went answers nothing.
    void aLowerAlertSettlesOnceOnTop()
    {
        Opened lower, upper;
        open(Opens::Alert, lower);
        d().advance(2000);
        open(Opens::Alert, upper);
        QVERIFY(d().tapAlertButton(QStringLiteral("取消")));
        QCOMPARE(upper.answers, QList<int> { 0 });
        // Past the double-click interval a page would wait, within the alert's half second.
        d().advance(450);
        auto *alert = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        QVERIFY(alert);
        d().tapAtOnce(alert->buttonAtIndex(0));
        QCOMPARE(lower.answers, QList<int> {});
        QVERIFY(d().tapAlertButton(QStringLiteral("取消")));
        QCOMPARE(lower.answers, QList<int> { 0 });
    }

    // A pop-up of the page opened while an alert stands lies under the alert on screen: the alert keeps the
    // keyboard and the presses, answering it hands neither to anything else, and the pop-up has them after.
    void theOverlayOnTopOnScreenOwnsTheInput()
    {
        Opened opened;
        open(Opens::Alert, opened);
        d().advance(1000);
        QWidget *alert = m_window->inputGate()->owner();
        auto *popup = new QWidget(m_page);
        popup->setGeometry(m_page->rect());
        auto *popupButton = new QPushButton(QStringLiteral("好"), popup);
        popupButton->setGeometry(100, 200, 175, 44);
        int popupCancels = 0;
        popup->show();
        m_window->inputGate()->hold(popup, { [&]() {
            ++popupCancels;
            popup->hide();
        } });
        QCOMPARE(m_window->inputGate()->owner(), alert);
        QVERIFY(alert->isAncestorOf(QApplication::focusWidget()));
        d().pressKey(Qt::Key_Tab);
        QVERIFY(alert->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(d().tapAlertButton(QStringLiteral("取消")));
        QCOMPARE(opened.answers, QList<int> { 0 });
        QCOMPARE(popupCancels, 0);
        d().advance(1000);
        QCOMPARE(m_window->inputGate()->owner(), popup);
        d().pressKey(Qt::Key_Escape);
        QCOMPARE(popupCancels, 1);
        delete popup;
    }

    // A key held when the window lost the keyboard, its release gone to another window, is forgotten: the next
    // press of it here is a new press, not its repeat.
    void aKeyReleasedElsewhereIsForgotten()
    {
        int returns = 0;
        connect(m_page->field, &QLineEdit::returnPressed, this, [&]() { ++returns; });
        QVERIFY(d().type(QStringLiteral("搜索"), QStringLiteral("ab")));
        Opened opened;
        QWidget other;
        m_page->onTap = [&]() { open(Opens::Alert, opened); };
        open(Opens::Alert, opened);
        // Return answers the alert, and what it opens takes the keyboard before the key comes up.
        auto *alert = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        alert->clickedHandler = [&](int index) {
            opened.answers << index;
            other.show();
            other.activateWindow();
        };
        d().pressKey(Qt::Key_Tab);
        d().keyDown(Qt::Key_Return);
        QCOMPARE(opened.answers, QList<int> { 0 });
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyRelease(&other, Qt::Key_Return);
        other.hide();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        d().advance(1000);
        m_page->field->setFocus();
        d().keyDown(Qt::Key_Return);
        d().keyUp(Qt::Key_Return);
        QCOMPARE(returns, 1);
    }

    // Under an alert or a sheet the shake key shakes nothing, and a hold under way when one comes ends there
    // without a shake.
    void theShakeKeyActsOnlyOnThePage_data() { kindRows({ Opens::Alert, Opens::Sheet }); }
    void theShakeKeyActsOnlyOnThePage()
    {
        QFETCH(Opens, kind);
        Motion *motion = Motion::shared();
        QSignalSpy began(motion, &Motion::motionBegan);
        QSignalSpy ended(motion, &Motion::motionEnded);
        QSignalSpy cancelled(motion, &Motion::motionCancelled);
        Opened opened;
        open(kind, opened);
        d().advance(1000);
        d().keyDown(Qt::Key_F6);
        d().advance(1000);
        d().keyUp(Qt::Key_F6);
        d().advance(1000);
        QCOMPARE(began.count(), 0);
        d().pressKey(Qt::Key_Escape);
        d().advance(1000);
        QCOMPARE(d().alertCount(), 0);

        d().keyDown(Qt::Key_F6);
        QCOMPARE(began.count(), 1);
        open(kind, opened);
        d().advance(1000);
        d().keyUp(Qt::Key_F6);
        d().advance(1000);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(cancelled.count(), 1);
    }

    // While an overlay is up the keyboard stays with it: Tab and Backtab go round its buttons, nothing typed reaches
    // the field below, Escape is its cancel button and the field has the keyboard back afterwards.
    void keysStayWithTheOverlay_data() { kindRows({ Opens::Alert, Opens::Sheet }); }
    void keysStayWithTheOverlay()
    {
        QFETCH(Opens, kind);
        QVERIFY(d().type(QStringLiteral("搜索"), QStringLiteral("ab")));
        Opened opened;
        open(kind, opened);
        auto *overlay = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        QVERIFY(overlay);
        for (const Qt::Key key : { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab }) {
            d().pressKey(key);
            QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
        }
        QVERIFY(d().typeHere(QStringLiteral("cd")));
        QCOMPARE(m_page->field->text(), QStringLiteral("ab"));
        const int cancel = overlay->cancelButtonIndex();
        d().pressKey(Qt::Key_Escape);
        QCOMPARE(opened.answers, QList<int> { cancel });
        d().advance(1000);
        QCOMPARE(d().alertCount(), 0);
        QCOMPARE(QApplication::focusWidget(), m_page->field);
        QVERIFY(d().typeHere(QStringLiteral("e")));
        QCOMPARE(m_page->field->text(), QStringLiteral("abe"));
    }

    // A key held from before an overlay came, or the key that answered it, does nothing more: its repeats, marked
    // or not (X11 sends a held key as release and press pairs), reach neither the overlay nor the field below.
    void aHeldKeyGoesNowhereAfterAnOverlay_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("repeats marked") << true;
        QTest::newRow("repeats unmarked") << false;
    }
    void aHeldKeyGoesNowhereAfterAnOverlay()
    {
        QFETCH(bool, marked);
        const auto repeat = [&](Qt::Key key) {
            for (int i = 0; i < 5; ++i) {
                d().keyUp(key, marked);
                d().keyDown(key, marked);
                d().advance(30);
            }
        };
        QVERIFY(d().type(QStringLiteral("搜索"), QStringLiteral("ab")));
        // Held from before the alert.
        d().keyDown(Qt::Key_Space);
        QCOMPARE(m_page->field->text(), QStringLiteral("ab "));
        Opened opened;
        open(Opens::Alert, opened);
        d().advance(500);
        repeat(Qt::Key_Space);
        d().keyUp(Qt::Key_Space);
        QCOMPARE(opened.answers, QList<int> {});
        QCOMPARE(m_page->field->text(), QStringLiteral("ab "));

        // The key that answers it.
        d().advance(200);
        d().pressKey(Qt::Key_Tab);
        d().keyDown(Qt::Key_Space);
        d().keyUp(Qt::Key_Space);
        QCOMPARE(opened.answers, QList<int> { 0 });
        d().keyDown(Qt::Key_Space, marked);
        repeat(Qt::Key_Space);
        d().keyUp(Qt::Key_Space);
        d().advance(1000);
        QCOMPARE(d().alertCount(), 0);
        QCOMPARE(m_page->field->text(), QStringLiteral("ab "));
        // A new press types again.
        d().keyDown(Qt::Key_Space);
        d().keyUp(Qt::Key_Space);
        QCOMPARE(m_page->field->text(), QStringLiteral("ab  "));
    }
};

QTEST_MAIN(TestInputGate)
#include "tst_inputgate.moc"
