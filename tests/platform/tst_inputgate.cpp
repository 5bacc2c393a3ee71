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
#include <QPushButton>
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

// What a tap opens: an overlay with buttons titled "取消" and "确定", or a page with a button of its own.
struct Opened {
    QList<int> answers;
    ButtonPage *page = nullptr;
};
} // namespace

Q_DECLARE_METATYPE(Opens)

class TestInputGate : public QObject {
    Q_OBJECT

    ManualClock *m_clock = nullptr;
    Window *m_window = nullptr;
    NavigationController *m_nav = nullptr;
    ButtonPage *m_page = nullptr;
    Driver *m_driver = nullptr;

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
        d().advance(1000);
        return rect;
    }

private Q_SLOTS:
    void init()
    {
        Animations::setInstant(true);
        m_clock = new ManualClock;
        m_window = new Window;
        m_page = new ButtonPage(QStringLiteral("开始"));
        m_nav = new NavigationController(m_page);
        m_window->setRootViewController(m_nav);
        m_driver = new Driver(m_window, m_clock);
    }

    void cleanup()
    {
        delete m_driver;
        delete m_window;
        Scheduler::setInstance(nullptr);
        delete m_clock;
        Animations::setInstant(false);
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

        d().doubleClick(m_page->button, interval);
        QCOMPARE(m_page->taps, 1);
        QCOMPARE(opened.answers, QList<int> {});
        if (kind == Opens::Page) {
            QCOMPARE(d().topScreen(), opened.page);
            QCOMPARE(opened.page->taps, 0);
            QVERIFY(d().tap(QStringLiteral("下一步")));
            QCOMPARE(opened.page->taps, 1);
            return;
        }
        QCOMPARE(d().alertCount(), 1);
        QVERIFY(d().tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(opened.answers.size(), 1);
        QCOMPARE(d().alertCount(), 0);
    }

    // A press begun before an overlay or a page came does nothing when it is lifted: neither the button it began
    // on nor what stands there now takes it.
    void pressBegunBeforeItCameDoesNothing_data()
    {
        QTest::addColumn<Opens>("kind");
        QTest::newRow("alert") << Opens::Alert;
        QTest::newRow("page") << Opens::Page;
    }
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

    // The half second an overlay waits counts only while the window is shown: one that came up while the window
    // was minimised takes no click at once when the window is back.
    void settlesOnlyWhileTheWindowIsShown()
    {
        m_window->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(m_window->isMinimized());
        Opened opened;
        open(Opens::Alert, opened);
        d().advance(5000);
        m_window->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!m_window->isMinimized());
        // The platform answers both state changes once more.
        QCoreApplication::processEvents();
        QVERIFY(!m_window->isMinimized());
        d().advance(50);
        auto *alert = qobject_cast<ButtonOverlay *>(m_window->inputGate()->owner());
        QVERIFY(alert);
        d().tapAtOnce(alert->buttonAtIndex(1));
        QCOMPARE(opened.answers, QList<int> {});
        QCOMPARE(m_window->inputGate()->msBeforePressAt(QPoint(187, 333)), 450);
        d().advance(449);
        d().tapAtOnce(alert->buttonAtIndex(1));
        QCOMPARE(opened.answers, QList<int> {});
        QVERIFY(d().tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(opened.answers, QList<int> { 1 });
    }

    // While an overlay is up the keyboard stays with it: Tab and Backtab go round its buttons, nothing typed reaches
    // the field below, Escape is its cancel button and the field has the keyboard back afterwards.
    void keysStayWithTheOverlay_data()
    {
        QTest::addColumn<Opens>("kind");
        QTest::newRow("alert") << Opens::Alert;
        QTest::newRow("action sheet") << Opens::Sheet;
    }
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
