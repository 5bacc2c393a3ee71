/*
 * Pushes a page onto the mine tab of a freshly launched app and checks its layout. For the found
 * menu that means six one-row sections with their icons, titles, row heights and header and footer
 * heights. The empty view controller must have no child widgets. Each case builds a new AppHarness
 * after clearing the shared login flag. pushOnMineTab launches twice, so the tab shell rather than
 * the first-launch guide is showing when the mine tab is tapped.
 */
#include "app/FoundViewController.h"
#include "app/KvSimpleManager.h"
#include "app/MyViewTableViewCell.h"
#include "app/ViewController.h"
#include "support/AppHarness.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

#include <QtTest>

class TestFoundPage : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }

    void pushOnMineTab(::ViewController *page)
    {
        h->launch();
        h->relaunch();
        QVERIFY(d().tap(QStringLiteral("我的")));
        d().topScreen()->navigationController()->pushViewController(page, false);
    }

private Q_SLOTS:
    void init()
    {
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void menuRowsOnlyDeselect()
    {
        auto *page = new FoundViewController;
        pushOnMineTab(page);
        const QStringList titles { "附近", "收藏", "常用", "扫码充电", "帮助", "关于" };
        TableView *table = page->tableView();
        QCOMPARE(table->numberOfSections(), 6);
        for (int s = 0; s < titles.size(); ++s) {
            QCOMPARE(table->rectForRow({ s, 0 }).height(), 40);
            auto *cell = qobject_cast<MyViewTableViewCell *>(table->cellForRow({ s, 0 }));
            QVERIFY(cell);
            QCOMPARE(cell->textLabel()->text(), titles.at(s));
            QVERIFY(!cell->imageView()->pixmap().isNull());
            QCOMPARE(cell->imageView()->geometry(), QRect(15, 10, 20, 20));
            QCOMPARE(cell->textLabel()->geometry(), QRect(50, 10, 200, 20));
        }
        QCOMPARE(table->rectForHeader(0).height(), 5);
        QCOMPARE(table->rectForFooter(0).height(), 5);
        // Tapping a row opens nothing, and no selection is left behind.
        d().tap(table->cellForRow({ 3, 0 }));
        QCOMPARE(d().topScreen(), page);
        QVERIFY(!table->indexPathForSelectedRow());
    }

    void emptyPageHoldsNothing()
    {
        auto *page = new app::ViewController;
        pushOnMineTab(page);
        // The page is compared as ::ViewController so both pointers have the type topScreen
        // returns.
        QCOMPARE(d().topScreen(), static_cast<::ViewController *>(page));
        QVERIFY(page->isViewLoaded());
        QVERIFY(page->findChildren<QWidget *>().isEmpty());
        QCOMPARE(page->title(), QString());
    }
};

QTEST_MAIN(TestFoundPage)
#include "tst_foundpage.moc"
