/*
 * Checks the two record screens reached from the charging tab: charge-code purchase records split
 * into lists by order state, and scan records split by code status. Fake replies built by order()
 * and scan() go through the backend fake. The tests then count requests and read each list's
 * records, tab titles, row heights, cell labels and toasts. Every code list fetches everything
 * with an empty filter and keeps its own states, so the replies fill every list and switching tabs
 * asks nothing more. A fake QR scanner is installed before each harness is built and removed after
 * the harness is destroyed.
 */
#include "LoggedIn.h"

#include "app/AppDelegate.h"
#include "charging/AllProgramTableViewCell.h"
#include "charging/ChargeCodeListViewController.h"
#include "charging/RecordViewController.h"
#include "charging/ScanAllListTableViewCell.h"
#include "charging/ScanAllListViewController.h"
#include "charging/ScanListViewController.h"
#include "support/FakeQrScanner.h"
#include "ui/Button.h"
#include "ui/MarqueeLabel.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TabContainer.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QTimeZone>

namespace {
// Builds a charge-code order with every field the cells show. verifyCode is "V" plus the state, so
// records can be told apart, and keys in more replace or add to the defaults.
QJsonObject order(const QString &isEffect, const QJsonObject &more = {})
{
    QJsonObject o{{"isEffect", isEffect}, {"verifyCode", "V" + isEffect}, {"rcvAmt", "30.00"},
                  {"updateTime", "2026-12-01 10:00"}, {"expireTime", "2027-03-01"}, {"measureModel", "02"},
                  {"stakeAddr", "望京"}, {"obtainFrom", "01"}, {"payMoney", "30"}, {"rcvTime", "2026-12-02"},
                  {"tradMoney", "18.6"}, {"refundMoney", "1.4"}, {"refundFalg", 1}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
// Builds a scan record the same way. The status is a JSON value so tests can pass it as text.
QJsonObject scan(const QJsonValue &status, const QJsonObject &more = {})
{
    QJsonObject o{{"codeStatus", status}, {"checkCode", "482913"}, {"forwardMoney", 30},
                  {"operTime", "1765584000000"}, {"stakeAddr", "北京市朝阳区望京街13号"}, {"equipNo", "1101000001"}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
// A reply whose connection is dropped instead of answered, used for the network failure paths.
BackendFake::Reply dropped()
{
    BackendFake::Reply r;
    r.dropConnection = true;
    return r;
}
} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // The tab container of the screen on top, or null when that screen has none.
    TabContainer *tabs() { return d().topScreen()->findChild<TabContainer *>(); }

    void openCodeRecords()
    {
        launchLoggedIn(*h);
        QVERIFY(d().tap("充电"));
        QVERIFY(d().tap("预购充电码"));
        d().advance(500);
        QVERIFY(d().tap("top_btn_ic_list.png"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("预购充电码记录"));
    }
    // Needs a RecordViewController on top. It returns six lists, although only four tabs are
    // shown.
    QList<ChargeCodeListViewController *> lists()
    {
        return qobject_cast<RecordViewController *>(d().topScreen())->lists();
    }
    void openScanRecords()
    {
        launchLoggedIn(*h);
        QVERIFY(d().tap("充电"));
        QVERIFY(d().tap("扫码充电"));
        d().advance(500);
        QVERIFY(d().tap("top_btn_ic_list.png"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("扫描记录"));
    }
    // One list per tab page, in tab order.
    QList<ScanAllListViewController *> scanLists()
    {
        QList<ScanAllListViewController *> out;
        for (int i = 0; i < tabs()->count(); ++i)
            out << qobject_cast<ScanAllListViewController *>(tabs()->page(i));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // The scanner is installed before the harness so the app is built with it, and removed
        // only after the harness is gone.
        FakeQrScanner::install();
        h = std::make_unique<AppHarness>();
    }
    void cleanup()
    {
        h.reset();
        FakeQrScanner::uninstall();
    }

    void codeRecordsAskSixTimesAndShowFourTabs()
    {
        // Seven orders; the last has no isEffect and so reads as "".
        h->backend().setDefault("queryChargeCodeOrderInfo",
                                BackendFake::ok(QJsonArray{order("01"), order("02"), order("03"), order("04"),
                                                           order("06"), order("1"), QJsonObject{{"verifyCode", "none"}}}));
        openCodeRecords();
        // Each of the six lists asks once, always with an empty isEffect, so the filtering happens
        // on the page.
        QVERIFY(d().waitFor([&] { return h->backend().requestsFor("queryChargeCodeOrderInfo").size() == 6; }));
        for (const auto &r : h->backend().requestsFor("queryChargeCodeOrderInfo"))
            QCOMPARE(r.json, (QJsonObject{{"mobile", "13800138000"}, {"isEffect", ""}}));
        QStringList titles;
        for (Button *b : tabs()->titleButtons())
            titles << b->currentTitle();
        QCOMPARE(titles, (QStringList{"全部", "未充电", "已充电", "已过期"}));
        // The lists fill independently, so the wait covers both the first and the last.
        QVERIFY(d().waitFor([&] { return lists().first()->records().size() == 5 && lists().last()->records().size() == 1; }));
        d().advance(0);
        const auto all = lists();
        auto states = [](ChargeCodeListViewController *list) {
            QStringList out;
            for (const ChargeCodeOrder &o : list->records())
                out << o.isEffect;
            return out;
        };
        // The all list keeps 01, 02, 03, 1 and the stateless order and leaves out 04 and 06. "1"
        // joins "01" in the second list as the same integer. Lists 4 and 5 hold 04 and 06 even
        // though no tab is titled for them.
        QCOMPARE(states(all[0]), (QStringList{"01", "02", "03", "1", ""}));
        QCOMPARE(states(all[1]), (QStringList{"01", "1"}));
        QCOMPARE(states(all[2]), QStringList{"02"});
        QCOMPARE(states(all[3]), QStringList{"03"});
        QCOMPARE(states(all[4]), QStringList{"04"});
        QCOMPARE(states(all[5]), QStringList{"06"});
        // Heights by list and state.
        QCOMPARE(all[0]->tableView()->rectForRow({0, 1}).height(), 99);
        QCOMPARE(all[0]->tableView()->rectForRow({0, 4}).height(), 148);
        QCOMPARE(all[2]->tableView()->rectForRow({0, 0}).height(), 148);
        QCOMPARE(all[3]->tableView()->rectForRow({0, 0}).height(), 115);
        QCOMPARE(all[1]->tableView()->rectForRow({0, 0}).height(), 99);
        // A refundFalg sent as a JSON number comes through as the int 1.
        QCOMPARE(all[4]->records().first().refundFalg, 1);
        // Switching tabs asks nothing.
        QVERIFY(d().tap("已充电"));
        QVERIFY(d().tap("全部"));
        // The 100 ms wait catches any late request the tab switches might send.
        d().waitFor([] { return false; }, 100);
        QCOMPARE(h->backend().requestsFor("queryChargeCodeOrderInfo").size(), 6);
        QCOMPARE(d().toast(), QString());
    }

    // A state is its whole integer value: one past the 32-bit range is no state, not the state its low bits make.
    void statesPastTheKnownOnesAreNone_data()
    {
        QTest::addColumn<QString>("isEffect");
        QTest::addColumn<QList<int>>("inLists");
        QTest::newRow("01") << "01" << QList<int> { 0, 1 };
        // 4294967297's low 32 bits give 1, the "01" state, yet the order must land only in the all
        // list.
        QTest::newRow("2^32 + 1") << "4294967297" << QList<int> { 0 };
        QTest::newRow("2^32 + 2") << "4294967298" << QList<int> { 0 };
        QTest::newRow("2^32 + 4") << "4294967300" << QList<int> { 0 };
        QTest::newRow("-(2^32) + 6") << "-4294967290" << QList<int> { 0 };
    }
    void statesPastTheKnownOnesAreNone()
    {
        QFETCH(QString, isEffect);
        QFETCH(QList<int>, inLists);
        // One order of each known state besides, so that every list holds something once its reply is in.
        QJsonArray data { order(isEffect, { { "verifyCode", "probe" } }) };
        for (const char *known : { "01", "02", "03", "04", "06" })
            data.append(order(known));
        h->backend().setDefault("queryChargeCodeOrderInfo", BackendFake::ok(data));
        openCodeRecords();
        // Once every list holds a record, each has taken its reply, so the probe's absence from a
        // list is final.
        QVERIFY(d().waitFor([&] {
            const auto all = lists();
            return std::all_of(all.begin(), all.end(), [](auto *list) { return !list->records().isEmpty(); });
        }));
        QList<int> holding;
        for (int i = 0; i < lists().size(); ++i) {
            const auto records = lists()[i]->records();
            if (std::any_of(records.begin(), records.end(), [](const auto &o) { return o.verifyCode == "probe"; }))
                holding << i;
        }
        QCOMPARE(holding, inLists);
    }

    void codeCellsFillTheirLines()
    {
        h->backend().setDefault("queryChargeCodeOrderInfo",
                                BackendFake::ok(QJsonArray{order("01", {{"rcvAmt", QJsonValue()}, {"expireTime", ""}}),
                                                           order("1", {{"obtainFrom", "02"}}), order("02")}));
        openCodeRecords();
        QVERIFY(d().waitFor([&] { return lists().first()->records().size() == 3; }));
        d().advance(0);
        auto *all = qobject_cast<AllProgramTableViewCell *>(lists()[0]->tableView()->cellForRow({0, 0}));
        QCOMPARE(all->payMoneyLabel->text(), QStringLiteral("预付金额:--.-元"));
        QCOMPARE(all->outDateLabel->text(), QStringLiteral("过期时间:----/--/--"));
        QCOMPARE(all->isEffectLabel->text(), QStringLiteral("未充电"));
        QCOMPARE(all->obtainFromLabel->text(), QStringLiteral("充电码来源:自购"));
        QVERIFY(d().tap("未充电"));
        // Row 1 of the "未充电" list is the "1" order; its state label stays empty even though it is
        // listed with "01".
        auto *oneDigit = qobject_cast<ChargeCodeOrderCell *>(lists()[1]->tableView()->cellForRow({0, 1}));
        QCOMPARE(oneDigit->isEffectLabel->text(), QString());
        QCOMPARE(oneDigit->obtainFromLabel->text(), QStringLiteral("充电码来源:系统赠送"));
        QVERIFY(d().tap("已充电"));
        auto *used = qobject_cast<ChargeCodeOrderCell *>(lists()[2]->tableView()->cellForRow({0, 0}));
        QCOMPARE(used->measureModelLabel->text(), QStringLiteral("02"));
        QCOMPARE(used->rcvTimeLabel->text(), QStringLiteral("充电时间:2026-12-02"));
        QCOMPARE(used->tradMoneyLabel->text(), QStringLiteral("实付金额18.6"));
        QCOMPARE(used->refundMoneyLabel->text(), QStringLiteral("退费金额1.4"));
        QVERIFY(d().tap("全部"));
        auto *usedInAll = qobject_cast<AllProgramTableViewCell *>(lists()[0]->tableView()->cellForRow({0, 2}));
        // A used order in the all list shows bgView and hides its expiry line.
        QVERIFY(usedInAll->bgView->isVisibleTo(usedInAll));
        QVERIFY(!usedInAll->outDateLabel->isVisibleTo(usedInAll));
    }

    void onlyCancelledAndUnpaidToastsEmpty()
    {
        // Only states 04 and 06 arrive, which the all list leaves out, so the no-records toast
        // appears.
        h->backend().setDefault("queryChargeCodeOrderInfo", BackendFake::ok(QJsonArray{order("04"), order("06")}));
        openCodeRecords();
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("未找到您的预购记录"); }));
    }

    void networkDownLeavesListsEmptyQuietly()
    {
        h->backend().setDefault("queryChargeCodeOrderInfo", dropped());
        openCodeRecords();
        // Waits for the first list's HUD to go, then 200 ms more for any late toast.
        QVERIFY(d().waitFor([&] { return !ProgressHud::hudFor(lists().first()); }));
        d().waitFor([] { return false; }, 200);
        QCOMPARE(d().toast(), QString());
        for (ChargeCodeListViewController *list : lists())
            QVERIFY(list->records().isEmpty());
    }

    void scanRecordTabs()
    {
        h->backend().setDefault("queryMarkVerifyList",
                                BackendFake::json(QJsonObject{{"result", "1"}, {"message", "查询成功"},
                                                              {"data", QJsonArray{scan("0"), scan("2"), scan("9"),
                                                                                  scan("1", {{"forwardMoney", "30.5"}})}}}));
        openScanRecords();
        // The four tab lists each ask once.
        QVERIFY(d().waitFor([&] { return h->backend().requestsFor("queryMarkVerifyList").size() == 4; }));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("查询成功"); }));
        QStringList titles;
        for (Button *b : tabs()->titleButtons())
            titles << b->currentTitle();
        // Each title is padded with two spaces on either side.
        QCOMPARE(titles, (QStringList{"  全部  ", "  未用  ", "  已用  ", "  过期  "}));
        const auto lists = scanLists();
        QVERIFY(d().waitFor([&] { return lists[0]->dataArray().size() == 4 && lists[3]->dataArray().size() == 1; }));
        QCOMPARE(lists[1]->dataArray().size(), 1);
        QCOMPARE(lists[2]->dataArray().size(), 1);
        QCOMPARE(lists[3]->dataArray().size(), 1);
        // The "已用" list holds the status "1" record, whose "30.5" is read as the integer 30.
        QCOMPARE(lists[2]->dataArray().first().forwardMoney, 30);
        TableView *table = lists[0]->tableView();
        // The all list puts each record in its own section at row 0, each row 157 high.
        QCOMPARE(table->numberOfSections(), 4);
        QCOMPARE(table->rectForRow({0, 0}).height(), 157);
        auto *expired = qobject_cast<ScanAllListTableViewCell *>(table->cellForRow({1, 0}));
        // Status "2" shows "过期" in red, and status "9", which no tab lists, also reads "过期".
        QCOMPARE(expired->useTypeLable->text(), QStringLiteral("过期"));
        QCOMPARE(expired->useTypeLable->palette().color(QPalette::WindowText), QColor(Qt::red));
        auto *other = qobject_cast<ScanAllListTableViewCell *>(table->cellForRow({2, 0}));
        QCOMPARE(other->useTypeLable->text(), QStringLiteral("过期"));
        auto *fresh = qobject_cast<ScanAllListTableViewCell *>(table->cellForRow({0, 0}));
        QCOMPARE(fresh->useTypeLable->text(), QStringLiteral("未用"));
        QCOMPARE(fresh->cheackLabel->text(), QStringLiteral("验证码：482913"));
        QCOMPARE(fresh->moneyLable->text(), QStringLiteral("冻结金额：30元"));
        QCOMPARE(fresh->label->text(), QStringLiteral("北京市朝阳区望京街13号"));
    }

    void scanTimeIsLocalTime()
    {
        // Midnight UTC of 13 December 2025.
        qputenv("TZ", "Asia/Shanghai");
        h->backend().setDefault("queryMarkVerifyList",
                                BackendFake::ok(QJsonArray{scan("0"), scan("0", {{"operTime", QJsonValue()}, {"stakeAddr", ""}})}));
        openScanRecords();
        const auto lists = scanLists();
        QVERIFY(d().waitFor([&] { return lists[0]->dataArray().size() == 2; }));
        d().advance(0);
        auto *cell = qobject_cast<ScanAllListTableViewCell *>(lists[0]->tableView()->cellForRow({0, 0}));
        QCOMPARE(cell->scanTimeLable->text(), QStringLiteral("扫描时间：2025-12-13 08:00:00"));
        auto *none = qobject_cast<ScanAllListTableViewCell *>(lists[0]->tableView()->cellForRow({1, 0}));
        // A null operTime reads as zero, the epoch shown in local time, and an empty stakeAddr is
        // replaced by kSampleAddress.
        QCOMPARE(none->scanTimeLable->text(), QStringLiteral("扫描时间：1970-01-01 08:00:00"));
        QCOMPARE(none->label->text(), ScanAllListTableViewCell::kSampleAddress);
        qunsetenv("TZ");
    }

    void emptyScanListShowsTheEmptyViewAndTheMessage()
    {
        // A result of "0" with empty data has its message toasted and the empty view added.
        h->backend().setDefault("queryMarkVerifyList",
                                BackendFake::json(QJsonObject{{"result", "0"}, {"message", "暂无数据"}, {"data", QJsonArray()}}));
        openScanRecords();
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("暂无数据"); }));
        QVERIFY(d().waitFor([&] { return scanLists()[0]->findChild<QWidget *>("scanEmptyView") != nullptr; }));
        QVERIFY(d().isVisible("暂无扫描记录"));
    }

    void scanListFaultToasts()
    {
        // A dropped connection toasts the connection message and adds no empty view, unlike the
        // code records, which stay quiet.
        h->backend().setDefault("queryMarkVerifyList", dropped());
        openScanRecords();
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("连接已断开，请检查手机网络"); }));
        QVERIFY(!scanLists()[0]->findChild<QWidget *>("scanEmptyView"));
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
