/*
 * Checks TabContainer, which shows one page controller at a time under a row of title buttons.
 * Pages load when they are added, and the first one added is current. Tapping a title switches the
 * shown page, calls the appearance callbacks in order and emits currentChanged once. When the
 * titles are wider than the bar, they scroll so the current one is fully in sight. Page appends
 * each lifecycle callback to a shared list as "name:event".
 */
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/TabContainer.h"
#include "ui/Window.h"

#include <QtTest>

namespace {
// Appends to a list it does not own, so the list must outlive the page.
class Page : public ViewController {
public:
    Page(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
    }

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

class TestTabContainer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before each test function, so every test starts with instant animations
    // and transitions finish at once.
    void init() { Animations::setInstant(true); }

    void pagesLoadWhenAdded()
    {
        QStringList log;
        TabContainer tabs;
        tabs.addPage("全部", new Page("all", &log));
        tabs.addPage("空闲", new Page("free", &log));
        // didLoad fires during addPage, before any window exists or anything is shown.
        QCOMPARE(log, QStringList({ "all:didLoad", "free:didLoad" }));
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(tabs.count(), 2);
    }

    void tappingTitleShowsItsPage()
    {
        QStringList log;
        ManualClock clock;
        Window window;
        auto *tabs = new TabContainer;
        auto *all = new Page("all", &log);
        auto *free = new Page("free", &log);
        tabs->addPage("全部", all);
        tabs->addPage("空闲", free);
        window.setRootViewController(tabs);
        // Driver sends taps by title text into the window, timed by the manual clock.
        Driver driver(&window, &clock);
        QVERIFY(all->isVisible());
        QVERIFY(!free->isVisible());
        QSignalSpy changed(tabs, &TabContainer::currentChanged);
        // Cleared so that only the callbacks from the switch are compared.
        log.clear();

        QVERIFY(driver.tap("空闲"));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);
        QVERIFY(free->isVisible());
        QVERIFY(!all->isVisible());
        // Both will-callbacks come before both did-callbacks, with the outgoing page first each
        // time.
        QCOMPARE(log, QStringList({ "all:willDisappear", "free:willAppear", "all:didDisappear", "free:didAppear" }));
        QVERIFY(tabs->titleButtons().at(1)->isSelected());
        QVERIFY(!tabs->titleButtons().at(0)->isSelected());

        // The current title again changes nothing.
        QVERIFY(driver.tap("空闲"));
        // There is no second signal and no further log entry.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(log.size(), 4);
    }

    void titlesThatDoNotFitScrollToTheCurrentOne()
    {
        QStringList log;
        ManualClock clock;
        Window window;
        auto *tabs = new TabContainer;
        // Seven titles overflow the bar, so the last button starts out of sight.
        const QStringList titles
            = { "全部电站", "快充电站", "慢充电站", "空闲电站", "收藏电站", "附近电站", "最近去过" };
        for (const QString &title : titles)
            tabs->addPage(title, new Page(title, &log));
        window.setRootViewController(tabs);
        Driver driver(&window, &clock);

        Button *last = tabs->titleButtons().last();
        // A button counts as in sight only when its whole rectangle, mapped into the container,
        // lies inside the container.
        auto inSight = [&](Button *b) {
            const QRect shown(b->mapTo(tabs, QPoint(0, 0)), b->size());
            return tabs->rect().contains(shown);
        };
        QVERIFY(!inSight(last));
        // Selecting the last page scrolls the title row far enough to show that page's button in
        // full.
        tabs->setCurrentIndex(titles.size() - 1);
        QVERIFY(inSight(last));
        QVERIFY(tabs->page(titles.size() - 1)->isVisible());

        // A title partly in sight can be tapped and is brought fully into view.
        Button *first = tabs->titleButtons().first();
        QVERIFY(!inSight(first));
        // Going back to index 1 scrolls its button into view. The title after it may still be cut
        // off, but it can be found and tapped.
        tabs->setCurrentIndex(1);
        QVERIFY(inSight(tabs->titleButtons().at(1)));
        QVERIFY(driver.tap(titles.at(2)));
        QCOMPARE(tabs->currentIndex(), 2);
    }
};

QTEST_MAIN(TestTabContainer)
#include "tst_tabcontainer.moc"
