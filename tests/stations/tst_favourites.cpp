/*
 * Checks the favourites page as a person reaches it, through the mine tab's row. `openWith` queues
 * the list reply, taps through, checks the request and waits until the page holds every favourite.
 * The tests cover the shown row, the comma-joined id string the page keeps, swipe delete and
 * delete-all with its confirming re-query. They also cover search narrowing what delete-all
 * removes, and the map-choice sheet opening the system map with the address. Backend replies are
 * queued before the tap that triggers each request, and `init` launches a fresh harness for every
 * test.
 */
#include "StationsFixture.h"

#include "stations/MyCollectedViewCell.h"
#include "stations/MyCollectedViewController.h"
#include "ui/Button.h"
#include "ui/MarqueeLabel.h"
#include "ui/TabBarController.h"
#include "ui/TextField.h"

#include <QPushButton>
#include <QtTest>

using namespace StationsFixture;

namespace {
// Adds a collection id and an address derived from the name to a fixture station. `id` is a
// `QJsonValue`, so a test can pass a number or a string.
QJsonObject favourite(const QJsonValue &id, const QString &name, const QString &direct = "3",
                      const QString &alternating = "2")
{
    QJsonObject s = station(name, direct, alternating);
    s.insert("stationCollectionId", id);
    s.insert("stakeAddr", name + "的地址");
    return s;
}

// Builds the backend envelope with `result`, `message` and `data`, where `data` defaults to an
// empty array.
QJsonObject reply(const QString &result, const QJsonValue &data = QJsonArray(), const QString &message = "m")
{
    return QJsonObject{{"result", result}, {"message", message}, {"data", data}};
}
} // namespace

class TestFavourites : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }
    // Null whenever the top screen is not the favourites page.
    MyCollectedViewController *page() { return qobject_cast<MyCollectedViewController *>(d().topScreen()); }

    // Opened from the mine tab's row, as a person gets there.
    void openWith(const QJsonArray &favourites)
    {
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("1", favourites)));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的收藏"));
        QVERIFY(page());
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的收藏"));
        // The opening query always sends the fixture's customer number, type "1" and an empty
        // search text.
        QCOMPARE(waitFor(*h, "queryChargeCollectionInfo").json,
                 (QJsonObject{{"consNo", "9000138000"}, {"collectionType", "1"}, {"stationSearch", ""}}));
        // Waits for the rows, not just the request, since the reply is handled asynchronously.
        QVERIFY(d().waitFor([&] { return page()->CollectArray().size() == favourites.size(); }));
        settle(*h);
    }
    // Drags 120 px left across the row's centre to reveal its delete button. The 500 advance lets
    // the reveal finish.
    void swipe(int row)
    {
        TableView *table = page()->tabbleview();
        const QPoint at = rowCentre(table, {0, row});
        d().drag(table->window(), at, at - QPoint(120, 0));
        d().advance(500);
    }
    // Finds the revealed delete action by looking for a visible push button with that text in the
    // table's viewport. It returns null when no row is swiped open.
    QPushButton *deleteButton()
    {
        for (QPushButton *b : page()->tabbleview()->viewport()->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == QStringLiteral("删除"))
                return b;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        map = launch(*h, true);
        QVERIFY(map);
    }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void rowsShowEachFavourite()
    {
        openWith({favourite(12, "望京站"), favourite("15", "酒仙桥站", "0", "6")});
        // The ids are joined with a trailing comma whether they arrive as the number 12 or the
        // string "15". The same form, such as "7,", is what the cancel request sends.
        QCOMPARE(page()->CollectionId(), QStringLiteral("12,15,"));
        // Pushing the favourites page hides the tab bar.
        QVERIFY(map->tabBarController()->isTabBarHidden());
        auto *cell = qobject_cast<MyCollectedViewCell *>(page()->tabbleview()->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->ChargePlaceLabel->text(), QStringLiteral("望京站"));
        QCOMPARE(cell->zhiliubel->text(), QStringLiteral("3"));
        QCOMPARE(cell->jiaoliubel->text(), QStringLiteral("2"));
        QCOMPARE(cell->OpenTimeLabel->text(), QStringLiteral("00:00-24:00"));
        QCOMPARE(cell->ParkinglotLabel->text(), QStringLiteral("地下"));
        QCOMPARE(cell->ChargeMoneyLabel->text(), QStringLiteral("1.2元/度"));
        QCOMPARE(cell->PlaceLabel->text(), QStringLiteral("望京站的地址"));
        // The string id "15" is held as the number 15.
        QCOMPARE(page()->CollectArray().at(1).stationCollectionId, 15);
        QCOMPARE(page()->tabbleview()->rectForRow({0, 0}).height(), 166);
    }

    void refusedListToastsItsMessage()
    {
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("0", QJsonArray(), "暂无收藏")));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的收藏"));
        // A refused list toasts the reply's own message and leaves the page empty.
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("暂无收藏"); }));
        QCOMPARE(page()->CollectArray().size(), 0);
    }

    void swipeDelete_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("left");
        // `left` is the row count after the reply. Only a successful delete removes the row. A
        // refusal and a failed request both keep both rows and toast different texts.
        QTest::newRow("deleted") << reply("1") << false << "删除收藏成功" << 1;
        QTest::newRow("refused") << reply("0") << false << "删除失败" << 2;
        QTest::newRow("request fails") << QJsonObject() << true << "未找到您的收藏信息" << 2;
    }
    void swipeDelete()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, dropped);
        QFETCH(QString, toast);
        QFETCH(int, left);
        openWith({favourite(7, "望京站"), favourite(9, "酒仙桥站")});
        BackendFake::Reply r = BackendFake::json(answer, dropped ? 500 : 200);
        h->backend().enqueue("cancleCollectionInfo", r);
        swipe(0);
        QPushButton *remove = deleteButton();
        QVERIFY(remove);
        d().tap(remove);
        // Swiping row 0 and tapping delete sends only that row's id, with a trailing comma.
        QCOMPARE(waitFor(*h, "cancleCollectionInfo").json,
                 (QJsonObject{{"stationCollectionId", "7,"}, {"consNo", "9000138000"}}));
        QVERIFY(d().waitFor([&] { return d().toast() == toast; }));
        QCOMPARE(page()->CollectArray().size(), left);
        // Row 0 (id 7) is the one removed, so id 9 stays last in every case.
        QCOMPARE(page()->CollectArray().last().stationCollectionId, 9);
        if (dropped) {
            // A failed request also brings up a timeout alert a while after its toast.
            d().advance(3000);
            QCOMPARE(d().alert()->message, QStringLiteral("服务器连接超时"));
        }
    }

    void deleteAllSendsTheListedIds()
    {
        openWith({favourite(12, "望京站"), favourite(15, "酒仙桥站")});
        // Tapping delete-all first re-queries the list to check there is something to delete. This
        // queued reply answers that check, and its unrelated id 99 must not leak into the request.
        h->backend().enqueue("queryChargeCollectionInfo",
                             BackendFake::json(reply("1", QJsonArray{favourite(99, "别的站")})));
        QVERIFY(d().tap("top_btn_ic_del"));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->title, QStringLiteral("提示"));
        QCOMPARE(d().alert()->message, QStringLiteral("确定要删除全部收藏"));
        QCOMPARE(d().alert()->buttons, (QStringList{"取消", "全部删除"}));
        // The check's reply changes neither the rows nor the ids.
        QCOMPARE(page()->CollectionId(), QStringLiteral("12,15,"));
        QCOMPARE(page()->CollectArray().size(), 2);
        h->backend().enqueue("cancleCollectionInfo", BackendFake::json(reply("1")));
        QVERIFY(d().tapAlertButton("全部删除"));
        // The cancel request sends the ids already listed, not the ids from the check.
        QCOMPARE(waitFor(*h, "cancleCollectionInfo").json,
                 (QJsonObject{{"stationCollectionId", "12,15,"}, {"consNo", "9000138000"}}));
        QVERIFY(d().waitFor([&] { return page()->CollectArray().isEmpty(); }));
        // After a successful delete-all the rows are cleared from both the model and the table.
        QCOMPARE(page()->tabbleview()->numberOfRows(0), 0);
    }

    void deleteAllWithNothingToDelete()
    {
        openWith({favourite(12, "望京站")});
        // A check that is refused toasts and never shows the confirm alert.
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("0")));
        QVERIFY(d().tap("top_btn_ic_del"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("未找到您的收藏记录"); }));
        QCOMPARE(d().alertCount(), 0);
    }

    void searchNarrowsWhatDeleteAllRemoves()
    {
        openWith({favourite(12, "望京站"), favourite(15, "酒仙桥站")});
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("1", QJsonArray{favourite(15, "酒仙桥站")})));
        QVERIFY(d().type("Search", "酒仙桥"));
        QVERIFY(d().tap("ClickSearch"));
        // The search is the second `queryChargeCollectionInfo` request, and it carries the typed
        // text in `stationSearch`.
        QCOMPARE(waitFor(*h, "queryChargeCollectionInfo", 2).json.value("stationSearch").toString(), QStringLiteral("酒仙桥"));
        QVERIFY(d().waitFor([&] { return page()->CollectArray().size() == 1; }));
        // The search result replaces both the rows and the id string, so delete-all then removes
        // only the matching favourite.
        QCOMPARE(page()->CollectionId(), QStringLiteral("15,"));
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("1", QJsonArray{favourite(15, "酒仙桥站")})));
        QVERIFY(d().tap("top_btn_ic_del"));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QVERIFY(d().tapAlertButton("全部删除"));
        QCOMPARE(waitFor(*h, "cancleCollectionInfo").json.value("stationCollectionId").toString(), QStringLiteral("15,"));
    }

    void returnInAnEmptyFieldDoesNothing()
    {
        openWith({favourite(12, "望京站")});
        QVERIFY(d().tap("Search"));
        d().pressReturn();
        d().advance(2000);
        // Only the opening request was sent, so Return with an empty field starts no search.
        QCOMPARE(h->backend().requestsFor("queryChargeCollectionInfo").size(), 1);
        QCOMPARE(page()->CollectArray().size(), 1);
    }

    void routeNamesTheAddress()
    {
        openWith({favourite(12, "望京站")});
        QVERIFY(d().tap("xianlu"));
        QCOMPARE(d().alert()->title, QStringLiteral("请选择地图"));
        QVERIFY(d().tapAlertButton("iPhone自带地图导航"));
        QCOMPARE(h->system().urls().size(), 1);
        // The URL is percent-decoded first so the Chinese address can be matched as text.
        const QString opened = QUrl::fromPercentEncoding(h->system().urls().first().toEncoded());
        QVERIFY2(opened.contains(QStringLiteral("望京站的地址")), qPrintable(opened));
    }
};

QTEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
