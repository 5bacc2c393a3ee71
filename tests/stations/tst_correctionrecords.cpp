/*
 * Drives the correction-records page against a fake backend and checks what each record card
 * shows. `open` launches the app, queues one reply for `queryDealWithErrorChargePile`, pushes the
 * page and keeps the request body it sent. The tests then read the card of each section straight
 * from its table. A failed or empty load is checked through the page's empty view, and cell reuse
 * is checked by scrolling through forty records. Each test slot gets a fresh harness from `init`,
 * and `cleanup` drops it again.
 */
#include "StationsFixture.h"

#include "stations/InquireCorrectTableViewCell.h"
#include "stations/InquireCorrectionViewController.h"
#include "ui/MarqueeLabel.h"
#include "ui/ProgressHud.h"

#include <QtTest>
#include <ctime>

using namespace StationsFixture;

namespace {
// Builds one record with every correctable field empty and a fixed `createTime`, then lays the
// given fields over it. Any field left empty is expected on the card as the not-corrected
// placeholder.
QJsonObject record(const QString &name, const QJsonObject &corrected = {})
{
    QJsonObject r{{"stakePointName", name}, {"stakePointAddr", ""}, {"alternatingNum", ""}, {"directNum", ""},
                  {"parkingPlace", ""}, {"parkingFee", ""}, {"openTime", ""}, {"remark", ""},
                  {"createTime", "1446048000000"}};
    // `insert` replaces the empty default, so a key in `corrected` always wins.
    for (auto it = corrected.begin(); it != corrected.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}
} // namespace

class TestCorrectionRecords : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    QJsonObject sent;
    Driver &d() { return h->driver(); }

    // The reply is queued before the page is pushed, because the page sends its request as soon as
    // it appears. `sent` holds that request's JSON so a test can check what was asked for.
    InquireCorrectionViewController *open(const BackendFake::Reply &reply)
    {
        map = launch(*h, true);
        h->backend().enqueue("queryDealWithErrorChargePile", reply);
        auto *page = new InquireCorrectionViewController;
        push(map, page);
        sent = waitFor(*h, "queryDealWithErrorChargePile").json;
        // Gives the page time to handle the reply and drop its progress HUD before the test
        // asserts anything.
        settle(*h, 500);
        return page;
    }
    // Each record is its own table section with a single row, so the card is always row 0 of the
    // record's section.
    InquireCorrectTableViewCell *card(InquireCorrectionViewController *page, int section)
    {
        return qobject_cast<InquireCorrectTableViewCell *>(page->tableView()->cellForRow({section, 0}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The device's time zone is UTC+8.
        qputenv("TZ", "Asia/Shanghai");
        // `tzset` makes the C time functions read the new `TZ` at once. Without it, the
        // `createTime` of 1446048000000 ms would not render as local midnight, 2015-10-29
        // 00:00:00.
        tzset();
    }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void onlyTheParkingFeeCorrected()
    {
        InquireCorrectionViewController *page =
            open(BackendFake::ok(QJsonArray{record("望京站", {{"parkingFee", "5元/小时"}})}));
        QCOMPARE(sent, (QJsonObject{{"consId", "10001"}}));
        QCOMPARE(d().navigationTitle(), QStringLiteral("纠错信息"));
        QVERIFY(!ProgressHud::hudFor(page));
        InquireCorrectTableViewCell *c = card(page, 0);
        QVERIFY(c);
        QCOMPARE(c->stakeNameLabel->text(), QStringLiteral("望京站"));
        QCOMPARE(c->timeLabel->text(), QStringLiteral("2015-10-29 00:00:00"));
        QCOMPARE(c->parkMoneyLable->text(), QStringLiteral("停车费：5元/小时"));
        QCOMPARE(c->directStakeLable->text(), QStringLiteral("直流桩数量：[未纠错]"));
        QCOMPARE(c->notDierectStakeLable->text(), QStringLiteral("交流桩数量：[未纠错]"));
        QCOMPARE(c->parkPlaceLable->text(), QStringLiteral("停车场：[未纠错]"));
        QCOMPARE(c->openTimeLable->text(), QStringLiteral("开放时间：[未纠错]"));
        // An empty remark shows a fixed text, not the placeholder the other fields use.
        QCOMPARE(c->remarkLable->text(), QStringLiteral("备注：无"));
        // When no address is corrected, the address prefix carries the placeholder and the
        // separate address label stays empty.
        QCOMPARE(c->stakeAdressLabel->text(), QStringLiteral("地址：[未纠错]"));
        QCOMPARE(c->label->text(), QString());
        QVERIFY(!page->emptyView());
    }

    void everyFieldCorrected()
    {
        InquireCorrectionViewController *page = open(BackendFake::ok(QJsonArray{record(
            "望京站", {{"stakePointAddr", "望京街13号"}, {"directNum", "3"}, {"alternatingNum", "5"}, {"parkingPlace", "地上"},
                       {"openTime", "8:00-22:00"}, {"remark", "新装了两个桩"}, {"createTime", 1446048000123.0}})}));
        InquireCorrectTableViewCell *c = card(page, 0);
        // A corrected address moves into `label`, and the prefix label keeps only its caption.
        QCOMPARE(c->label->text(), QStringLiteral("望京街13号"));
        QCOMPARE(c->stakeAdressLabel->text(), QStringLiteral("地址："));
        QCOMPARE(c->directStakeLable->text(), QStringLiteral("直流桩数量：3"));
        QCOMPARE(c->notDierectStakeLable->text(), QStringLiteral("交流桩数量：5"));
        QCOMPARE(c->parkPlaceLable->text(), QStringLiteral("停车场：地上"));
        QCOMPARE(c->openTimeLable->text(), QStringLiteral("开放时间：8:00-22:00"));
        QCOMPARE(c->remarkLable->text(), QStringLiteral("备注：新装了两个桩"));
        QCOMPARE(c->timeLabel->text(), QStringLiteral("2015-10-29 00:00:00"));
    }

    void emptyView_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("toast");
        // Each row gives the whole reply body, whether the request is dropped (served with status
        // 500) and the toast expected. A success with no data and a plain refusal both stay
        // silent. A reply with no `result` toasts its message, and a failed request toasts the
        // network text.
        QTest::newRow("no reports") << QJsonObject{{"result", "1"}, {"message", "m"}, {"data", QJsonArray()}} << false << "";
        QTest::newRow("refused, silent") << QJsonObject{{"result", "0"}, {"message", "m"}} << false << "";
        QTest::newRow("no result at all") << QJsonObject{{"message", "系统维护中"}} << false << "系统维护中";
        QTest::newRow("request fails") << QJsonObject() << true << "连接已断开，请检查手机网络";
    }
    void emptyView()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, dropped);
        QFETCH(QString, toast);
        // The fake serves this body with status 500 when `dropped` is set, and with status 200
        // otherwise.
        BackendFake::Reply r = BackendFake::json(answer, dropped ? 500 : 200);
        map = launch(*h, true);
        h->backend().enqueue("queryDealWithErrorChargePile", r);
        auto *page = new InquireCorrectionViewController;
        push(map, page);
        QVERIFY(d().waitFor([&] { return page->emptyView() != nullptr; }));
        QCOMPARE(d().toast(), toast);
        QVERIFY(page->emptyView()->isVisible());
        // The empty view covers the whole window, not just the table area.
        QCOMPARE(page->emptyView()->geometry(), QRect(0, 0, Window::kWidth, Window::kHeight));
        settle(*h, 500);
        // The HUD must be gone even on the failure paths.
        QVERIFY(!ProgressHud::hudFor(page));
    }

    // With no `result` key but a `data` array, the records are still listed and no empty view is
    // made.
    void aReplyWithoutResultStillLists()
    {
        InquireCorrectionViewController *page =
            open(BackendFake::json(QJsonObject{{"message", "部分数据"}, {"data", QJsonArray{record("望京站")}}}));
        QCOMPARE(page->dataArray().size(), 1);
        QVERIFY(!page->emptyView());
    }

    void scrollingNeverMixesReports()
    {
        QJsonArray many;
        // Records are named by index, and only the odd ones carry a corrected address. A reused
        // card that kept the state of another record would show the wrong name or address.
        for (int i = 0; i < 40; ++i)
            many.append(record(QStringLiteral("站%1").arg(i), i % 2 ? QJsonObject{{"stakePointAddr", QStringLiteral("地址%1").arg(i)}}
                                                                   : QJsonObject{}));
        InquireCorrectionViewController *page = open(BackendFake::ok(many));
        TableView *table = page->tableView();
        // The targets jump forward, then far back to 3, so cards are reused in both directions.
        for (int target : {10, 25, 39, 3}) {
            table->scrollToRow({target, 0}, TableView::ScrollPosition::Middle, false);
            // Lets the table lay out and fill the cells for the new offset before they are read.
            d().advance(0);
            for (const IndexPath &p : table->indexPathsForVisibleRows()) {
                InquireCorrectTableViewCell *c = card(page, p.section);
                QCOMPARE(c->stakeNameLabel->text(), QStringLiteral("站%1").arg(p.section));
                QCOMPARE(c->label->text(), p.section % 2 ? QStringLiteral("地址%1").arg(p.section) : QString());
                QCOMPARE(c->stakeAdressLabel->text(),
                         p.section % 2 ? QStringLiteral("地址：") : QStringLiteral("地址：[未纠错]"));
                // One pair of scrolling labels a card, however often it is reused.
                QCOMPARE(c->findChildren<MarqueeLabel *>().size(), 2);
            }
        }
    }
};

QTEST_MAIN(TestCorrectionRecords)
#include "tst_correctionrecords.moc"
