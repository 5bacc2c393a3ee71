/*
 * Checks the order of view-controller lifecycle calls and the tab bar's state as screens are
 * pushed and popped. Each Probe writes its events into a QStringList that the test owns, and the
 * test compares that log with an expected list. A Window hosts a NavigationController, either
 * alone or as one tab of a TabBarController. Pushes and pops are driven directly, then the log,
 * the top controller, the bar title, whether the tab bar is hidden and the view heights are
 * checked.
 */
#include "support/ManualClock.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

#include <QtTest>

namespace {
// Records its lifecycle calls into a shared log.
class Probe : public ViewController {
public:
    // The title is set to the name, so the navigation bar's title text can be compared with the
    // probe's name. The log pointer is not owned and must outlive the probe.
    Probe(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
        setTitle(name);
    }
    // The destructor still writes to the log, so each test declares its log before its Window; the
    // log is then destroyed after every probe the window owns.
    ~Probe() override { m_log->append(m_name + ":deleted"); }

protected:
    void viewDidLoad() override { m_log->append(m_name + ":didLoad"); }
    void viewWillAppear(bool) override { m_log->append(m_name + ":willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + ":didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + ":willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + ":didDisappear"); }

private:
    QString m_name;
    QStringList *m_log;
};
} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pushAndPopFollowUIKitOrder()
    {
        QStringList log;
        Window window;
        auto *a = new Probe("A", &log);
        auto *nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        QCOMPARE(log, QStringList({"A:didLoad", "A:willAppear", "A:didAppear"}));
        log.clear();

        auto *b = new Probe("B", &log);
        nav->pushViewController(b, true);
        // The pushed controller loads before anything else happens. The outgoing screen's
        // willDisappear comes before the incoming screen's willAppear, and both did-events come
        // after both will-events.
        QCOMPARE(log, QStringList({"B:didLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
        QCOMPARE(window.topViewController(), b);
        QCOMPARE(nav->navigationBar()->titleText(), QStringLiteral("B"));
        log.clear();

        nav->popViewController(true);
        QCOMPARE(log, QStringList({"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
        // "B:deleted" only appears after DeferredDelete events are flushed, so a popped controller
        // is released later rather than inside popViewController.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(log.contains("B:deleted"));
        // With only the root A left, popping returns nullptr and leaves the stack as it is.
        QCOMPARE(nav->popViewController(true), nullptr);
    }

    void pushedScreenHidesTabBar()
    {
        QStringList log;
        Window window;
        auto *tabs = new TabBarController;
        auto *nav = new NavigationController(new Probe("Root", &log));
        tabs->setViewControllers({nav, new Probe("Other", &log)});
        window.setRootViewController(tabs);
        window.show();
        auto *pushed = new Probe("Pushed", &log);
        pushed->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(pushed, false);
        QVERIFY(tabs->isTabBarHidden());
        QCOMPARE(pushed->height(), Window::kHeight - 64);
        nav->popToRootViewController(false);
        QVERIFY(!tabs->isTabBarHidden());
        QCOMPARE(nav->topViewController()->height(), Window::kHeight - 64 - 49);
    }

    // The bar follows the steps of the screens that come and go, not the screens further down the stack:
    // a hiding screen hides it as it comes and shows it as it goes; one that does nothing leaves it.
    void tabBarFollowsTheScreensThatComeAndGo()
    {
        QStringList log;
        Window window;
        auto *tabs = new TabBarController;
        auto *nav = new NavigationController(new Probe("Root", &log));
        tabs->setViewControllers({ nav, new Probe("Other", &log) });
        window.setRootViewController(tabs);
        window.show();
        auto *hiding = new Probe("Hiding", &log);
        hiding->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(hiding, false);
        QVERIFY(tabs->isTabBarHidden());
        auto *plain = new Probe("Plain", &log);
        nav->pushViewController(plain, false);
        QVERIFY(!tabs->isTabBarHidden());
        QVERIFY(tabs->tabBar()->isVisible());
        QCOMPARE(plain->height(), Window::kHeight - 64 - 49);
        nav->popViewController(false);
        QVERIFY(tabs->isTabBarHidden());
        QVERIFY(!tabs->tabBar()->isVisible());
        nav->pushViewController(new Probe("Second", &log), false);
        QVERIFY(!tabs->isTabBarHidden());
        nav->popToRootViewController(false);
        QVERIFY(!tabs->isTabBarHidden());
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
