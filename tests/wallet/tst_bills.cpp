/*
 * Drives the bills page of a freshly launched, logged-in app against the backend fake and checks
 * both the queryAccountDetails requests it sends and what its lists show. openBills installs a
 * default reply and then taps through to the page, where five requests go out at once, one per
 * list. Tests later swap the default to steer further pages or refreshes. pagesAsked keeps only
 * the all-movements requests, those with an empty businessType, so their page numbers can be
 * compared in order across footer and header refreshes, drags and a second visit. The harness is
 * rebuilt in init and dropped in cleanup, so no test inherits another's requests.
 */
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/RefreshFooter.h"
#include "ui/RefreshHeader.h"
#include "ui/TabContainer.h"
#include "ui/TableView.h"
#include "wallet/AllMoneyViewController.h"
#include "wallet/BillTableViewCell.h"
#include "wallet/MoneyDetailViewController.h"
#include "wallet/RefundMoneyViewController.h"

#include <QtTest>

// The bills page: five lists of account details, signs and amounts, paging of the all-movements list.
class TestBills : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }

    // Builds one movement. A null amount leaves rcvAmt out entirely, which signsAndAmounts uses to
    // show a missing amount.
    static QJsonObject bill(const QString &type, const QJsonValue &amount, const QJsonValue &balance)
    {
        QJsonObject o { { "rcvType", "动账" }, { "rcvDate", "2026-12-01 10:00:00" }, { "businessType", type },
            { "balance", balance } };
        if (!amount.isNull())
            o.insert("rcvAmt", amount);
        return o;
    }
    QList<BackendFake::RecordedRequest> billRequests() { return backend().requestsFor("queryAccountDetails"); }
    void openBills(const QJsonArray &rows)
    {
        // The default reply serves every list and every later page until a test replaces it.
        backend().setDefault("queryAccountDetails", BackendFake::ok(rows));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的账单"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的账单"));
        // The page is only considered open once all five lists have asked.
        QVERIFY(d().waitFor([&] { return billRequests().size() == 5; }));
        d().advance(100);
    }
    AllMoneyViewController *allList() { return d().window()->findChild<AllMoneyViewController *>(); }
    // The bills page with count top-ups listed under all movements; nullptr when they don't arrive.
    AllMoneyViewController *openWithTopUps(int count)
    {
        QJsonArray rows;
        // Amounts run from 1 to count, so the first row shows "+1.00". Every balance is 100.
        for (int i = 1; i <= count; ++i)
            rows << bill("01", i, 100);
        openBills(rows);
        AllMoneyViewController *all = allList();
        // Returns nullptr when the rows do not arrive, and callers check for that with QVERIFY.
        return d().waitFor([&] { return all->dataArray.size() == count; }) ? all : nullptr;
    }
    QList<int> pagesAsked()
    {
        QList<int> pages;
        // Requests with a businessType belong to the four typed lists and are skipped.
        for (const auto &r : billRequests())
            if (r.json.value("businessType").toString().isEmpty())
                pages << r.json.value("page").toInt();
        return pages;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->launch();
        h->relaunch();
        // The login flag and mobile set here are what the requests must carry as consNo.
        KvSimpleManager::sharedInstance()->setIsLogin(true);
        KvSimpleManager::sharedInstance()->mobile = QStringLiteral("13800138000");
    }
    void cleanup() { h.reset(); }

    void opensFiveListsAtOnce()
    {
        openBills({});
        const auto requests = billRequests();
        // Kinds in request order. The empty kind is the all-movements list.
        const QStringList kinds { "", "01", "02", "03", "04" };
        for (int i = 0; i < 5; ++i) {
            const QJsonObject args = requests[i].json;
            QCOMPARE(args.value("consNo"), QJsonValue("13800138000"));
            // These must be JSON numbers, so QJsonValue(6) does not match the string "6".
            QCOMPARE(args.value("timeRange"), QJsonValue(6));
            QCOMPARE(args.value("page"), QJsonValue(1));
            QCOMPARE(args.value("pageSize"), QJsonValue(100));
            QCOMPARE(args.value("businessType"), QJsonValue(kinds[i]));
        }
        for (const char *tab : { "全部", "充值", "充电", "充电码", "退费" })
            QVERIFY2(d().isVisible(QString::fromUtf8(tab)), tab);
        // An empty all-movements list says so.
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("未找到您的账单"); }));
    }

    void signsAndAmounts()
    {
        // Mixes numbers and strings. "10.005" must show as "+10.01", and a missing amount must
        // still show as "-0.00". Types 01 and 04 read as credits, 02 and 03 as debits.
        openBills(
            { bill("04", 30, 130), bill("02", 12.5, 117.5), bill("03", QJsonValue(), 0), bill("01", "10.005", "0") });
        QVERIFY(d().waitFor([&] { return d().isVisible("+30.00"); }));
        QVERIFY(d().isVisible("-12.50"));
        QVERIFY(d().isVisible("-0.00"));
        QVERIFY(d().isVisible("+10.01"));
        QVERIFY(d().isVisible("余额0.00"));
        QVERIFY(d().isVisible("余额117.50"));
        // The refund list takes "+" for every row of its reply, 49 points a row.
        d().window()->findChild<TabContainer *>()->setCurrentIndex(4);
        d().advance(500);
        auto *refunds = d().window()->findChild<RefundMoneyViewController *>();
        QCOMPARE(refunds->dataArray.size(), 4);
        // This row is the 12.5 one, whose type 02 shows a minus on the all-movements list.
        auto *row = qobject_cast<BillTableViewCell *>(refunds->tableView->cellForRow(IndexPath { 0, 1 }));
        QVERIFY(row);
        QCOMPARE(row->amountLabel->text(), QStringLiteral("+12.50"));
        QCOMPARE(refunds->tableView->rectForRow(IndexPath { 0, 1 }).height(), 49);
    }

    void pagingOfTheAllList()
    {
        // Each page reply holds one row, so each footer pull adds exactly one.
        openBills({ bill("01", 1, 1) });
        AllMoneyViewController *all = allList();
        QVERIFY(d().waitFor([&] { return all->dataArray.size() == 1; }));
        for (int i = 0; i < 3; ++i) {
            RefreshFooter::of(all->tableView)->beginRefreshing();
            d().advance(500);
            // After the i-th pull the list holds i + 2 rows: the first page plus one per pull.
            QVERIFY(d().waitFor([&] { return all->dataArray.size() == i + 2; }));
        }
        QCOMPARE(pagesAsked(), (QList<int> { 1, 2, 3, 4 }));
        backend().setDefault(
            "queryAccountDetails", BackendFake::Reply { 200, "application/json", "{}", 0, false, true });
        RefreshHeader::of(all->tableView)->beginRefreshing();
        d().advance(500);
        // The pull-down must clear the rows before any reply is handled.
        QCOMPARE(all->dataArray.size(), 0); // emptied before the reply
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 5; }));
        // A pull-down restarts at page 1.
        QCOMPARE(pagesAsked().last(), 1);
        backend().setDefault("queryAccountDetails", BackendFake::ok(QJsonArray()));
        RefreshFooter::of(all->tableView)->beginRefreshing();
        d().advance(500);
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 6; }));
        // After the reset, the footer asks page 2 and not 5, so the page counter restarts along
        // with the list.
        QCOMPARE(pagesAsked().last(), 2);
    }

    // A short list pushed up past its last row and let go asks for the next page; pulled down, for the first.
    void draggingAShortListPagesAndRefreshes()
    {
        AllMoneyViewController *all = openWithTopUps(8);
        QVERIFY(all);
        d().advance(500);
        QCOMPARE(pagesAsked(), (QList<int> { 1 }));
        // Dragging 150 points up past the last of eight rows must trigger the footer. The default
        // reply then adds eight more rows.
        d().drag(all->tableView, QPoint(0, -150));
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 2; }));
        QCOMPARE(pagesAsked().last(), 2);
        QVERIFY(d().waitFor([&] { return all->dataArray.size() == 16; }));
        d().advance(1000);
        // The list springs back: its first row is on screen again.
        QCOMPARE(all->tableView->contentOffset().y(), 0);
        QVERIFY(d().isVisible("+1.00"));
        // Dragging 200 points down triggers the header, which replaces the 16 rows with one fresh
        // page of 8.
        d().drag(all->tableView, QPoint(0, 200));
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 3; }));
        QCOMPARE(pagesAsked().last(), 1);
        QVERIFY(d().waitFor([&] { return all->dataArray.size() == 8; }));
    }

    // At the real end of the list, a drag past it asks for one more page however many steps the finger takes.
    void eachDragPastTheEndAsksOnce()
    {
        AllMoneyViewController *all = openWithTopUps(15);
        QVERIFY(all);
        // Pages after the first come back empty, so the row count must stay at 15.
        backend().setDefault("queryAccountDetails", BackendFake::ok(QJsonArray()));
        TableView *table = all->tableView;
        // The scroll distance that brings the last row into view, for example 900 + 50 − 600 =
        // 350.
        const int toEnd = table->contentSize().height() + table->contentInset().bottom() - table->viewport()->height();
        QVERIFY(toEnd > 0);
        // Every request is answered once the page has no HUD left.
        auto answered = [&] { return d().waitFor([&] { return !ProgressHud::hudFor(all); }); };
        // The drag goes 150 points past the end in 30 moves. Only one request may result.
        d().drag(table, QPoint(0, -(toEnd + 150)), 30);
        QVERIFY(answered());
        d().advance(1000);
        QCOMPARE(pagesAsked(), (QList<int> { 1, 2 }));
        // A second drag from the end asks exactly once more.
        d().drag(table, QPoint(0, -150), 30);
        QVERIFY(answered());
        d().advance(1000);
        QCOMPARE(pagesAsked(), (QList<int> { 1, 2, 3 }));
        QCOMPARE(all->dataArray.size(), 15);
    }

    void failedPullLeavesTheListEmptyAndSilent()
    {
        openBills({ bill("01", 1, 1) });
        AllMoneyViewController *all = allList();
        QVERIFY(d().waitFor([&] { return all->dataArray.size() == 1; }));
        // A 500 status now answers every list request.
        backend().setDefault("queryAccountDetails", BackendFake::json(QJsonObject {}, 500));
        const int before = int(pagesAsked().size());
        RefreshHeader::of(all->tableView)->beginRefreshing();
        d().advance(500);
        QVERIFY(d().waitFor([&] { return pagesAsked().size() > before && pagesAsked().last() == 1; }));
        // A condition that never holds, used only to let 300 ms of events run so that a late toast
        // or row would appear.
        d().waitFor([] { return false; }, 300);
        QCOMPARE(all->dataArray.size(), 0);
        QCOMPARE(d().toast(), QString());
    }

    void newPageStartsAtPageOneAgain()
    {
        openBills({ bill("01", 1, 1) });
        RefreshFooter::of(allList()->tableView)->beginRefreshing();
        d().advance(500);
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 2; }));
        // Leaving without animation and coming back creates a new page, whose paging must start
        // again at 1.
        d().topScreen()->navigationController()->popViewController(false);
        d().advance(500);
        QVERIFY(d().tap("我的账单"));
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 3; }));
        RefreshFooter::of(allList()->tableView)->beginRefreshing();
        d().advance(500);
        QVERIFY(d().waitFor([&] { return pagesAsked().size() == 4; }));
        QCOMPARE(pagesAsked(), (QList<int> { 1, 2, 1, 2 }));
    }
};

QTEST_MAIN(TestBills)
#include "tst_bills.moc"
