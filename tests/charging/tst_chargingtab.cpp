/*
 * Tests the charging tab, ChongdianViewController, on the app harness. It covers when the station
 * and record lists are requested and with which session fields, and how the two headers open and
 * close sections 0 and 1 of the table. It also checks how record cells fill their labels, that a
 * reused cell keeps a single address label, and how a station's route button leads through a
 * map-choice alert to navigation points or an opened URL. The namespace helpers build station
 * replies, and launchLoggedIn() plus openTab() give most tests a logged-in tab with both replies
 * applied.
 */
#include "LoggedIn.h"

#include "app/AppDelegate.h"
#include "app/TqTools.h"
#include "charging/ChongdianTableViewCell.h"
#include "charging/ChongdianViewController.h"
#include "map/MapServiceConfig.h"
#include "map/NaviManager.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>

namespace {
// Builds one station entry in which num and an unknown key come along. orderStartTime is added
// only when start is non-empty, so a station without it shows the placeholder time.
QJsonObject station(const QString &name, const QString &lat, const QString &lon, const QString &start = {})
{
    QJsonObject o{{"stakeName", name}, {"stakeAddr", name + "地址"}, {"latitude", lat}, {"longitude", lon},
                  {"num", "1"}, {"unknownKey", "ignored"}};
    if (!start.isEmpty())
        o.insert("orderStartTime", start);
    return o;
}
// Makes n stations one hundredth of a degree apart in latitude, starting at 39.98, so station 3
// sits at 40.01. Station 0 has no start time and station i starts at 2026-12-0i 08:00.
QJsonArray stations(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out << station(QString("站%1").arg(i), QString::number(39.98 + i * 0.01), "116.48",
                       i == 0 ? QString() : QString("2026-12-0%1 08:00").arg(i));
    return out;
}
} // namespace

class TestChargingTab : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // Found by type under the window, so it works wherever the tab sits in the view tree. It is
    // null if no such controller has been built yet.
    ChongdianViewController *tab() { return h->app().window()->findChild<ChongdianViewController *>(); }
    TableView *table() { return tab()->tableView(); }
    // Requires a QLabel with that object name under root.
    QString text(QWidget *root, const QString &name) { return root->findChild<QLabel *>(name)->text(); }
    ChongdianTableViewCell *cellAt(int section, int row)
    {
        // Null when the table gives no ChongdianTableViewCell for that row.
        // routeButtonCarriesItsTagAndRoutesToItsStation scrolls row 3 into view before asking for
        // it.
        return qobject_cast<ChongdianTableViewCell *>(table()->cellForRow({section, row}));
    }
    // Opens the tab and waits for both lists.
    void openTab()
    {
        QVERIFY(d().tap("充电"));
        QVERIFY(h->backend().waitForRequests(0));
        // The two lists are requested separately. The extra 100 ms of event processing lets their
        // replies be applied after both requests are seen.
        QVERIFY(d().waitFor([&] {
            return !h->backend().requestsFor("queryCommonStation").isEmpty()
                && !h->backend().requestsFor("querySpreChargeInfo").isEmpty();
        }));
        d().waitFor([] { return false; }, 100);
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Each test starts with four stations and no records unless it sets its own reply before
        // launching.
        h->backend().setDefault("queryCommonStation", BackendFake::ok(stations(4)));
        h->backend().setDefault("querySpreChargeInfo", BackendFake::ok(QJsonArray()));
    }
    void cleanup() { h.reset(); }

    void loggedOutSendsNothingAndGatesEveryButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("recent header") << "近期充电点";
        QTest::newRow("records header") << "充电记录查询";
        QTest::newRow("purchase") << "预购充电码";
        QTest::newRow("scan") << "扫码充电";
    }
    // Runs once per control. With no login the tab sends neither list request. Each control toasts
    // 请先登录 and pushes the login page, leaving both sections closed and the tab's stack at two
    // screens.
    void loggedOutSendsNothingAndGatesEveryButton()
    {
        QFETCH(QString, control);
        h->launch();
        h->relaunch();
        QVERIFY(d().tap("充电"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电"));
        d().waitFor([] { return false; }, 100);
        QVERIFY(h->backend().requestsFor("queryCommonStation").isEmpty());
        QVERIFY(h->backend().requestsFor("querySpreChargeInfo").isEmpty());
        QVERIFY(d().tap(control));
        QCOMPARE(d().toast(), QStringLiteral("请先登录"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        QVERIFY(!tab()->isShow());
        QVERIFY(!tab()->isDownShow());
        QCOMPARE(tab()->navigationController()->viewControllers().size(), 2);
    }

    // The lists belong to whoever is logged in when the tab comes into view: a later login asks for them.
    void aLaterLoginAsksForTheLists()
    {
        // Logged out on launch, the tab asks for nothing. A session is then set, and the round
        // trip through 我的 brings the tab back into view. That sends one request of each kind, and
        // the records request carries the new user's mobile.
        h->launch();
        h->relaunch();
        QVERIFY(d().tap("充电"));
        d().waitFor([] { return false; }, 100);
        QVERIFY(h->backend().requestsFor("queryCommonStation").isEmpty());
        KvSimpleManager::sharedInstance()->setDataWithInfo(QJsonObject{{"mobile", "13900000001"}, {"consNo", "C9"}});
        KvSimpleManager::sharedInstance()->setIsLogin(true);
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("充电"));
        QVERIFY(d().waitFor([&] { return tab()->dataArray().size() == 4; }));
        QCOMPARE(h->backend().requestsFor("queryCommonStation").size(), 1);
        QCOMPARE(h->backend().requestsFor("querySpreChargeInfo").first().json, (QJsonObject{{"mobile", "13900000001"}}));
        // Coming back again with the same user asks nothing more.
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("充电"));
        d().waitFor([] { return false; }, 100);
        QCOMPARE(h->backend().requestsFor("queryCommonStation").size(), 1);
    }

    void listsAskWithTheSessionAndOpenByHeader()
    {
        // Stations are requested by consNo and records by mobile, both taken from the session that
        // launchLoggedIn set. The rows are loaded, but section 0 shows none until its header is
        // tapped. Each station row is 130 high.
        launchLoggedIn(*h);
        openTab();
        QCOMPARE(h->backend().requestsFor("queryCommonStation").first().json,
                 (QJsonObject{{"consNo", "9000138000"}}));
        QCOMPARE(h->backend().requestsFor("querySpreChargeInfo").first().json,
                 (QJsonObject{{"mobile", "13800138000"}}));
        QCOMPARE(tab()->dataArray().size(), 4);
        QCOMPARE(table()->numberOfRows(0), 0);
        QVERIFY(d().tap("近期充电点"));
        QCOMPARE(d().toast(), QString());
        QCOMPARE(table()->numberOfRows(0), 4);
        QCOMPARE(table()->rectForRow({0, 0}).height(), 130);
        ChongdianTableViewCell *first = cellAt(0, 0);
        QCOMPARE(first->stakeNameLabel->text(), QStringLiteral("站0"));
        QCOMPARE(first->dizhiLabel->text(), QStringLiteral("充电地址:站0地址"));
        // Station 0 has no orderStartTime, so its time shows the dashed placeholder; station 1
        // shows its start as given.
        QCOMPARE(first->timeLabel->text(), QStringLiteral("充电时间:----/--/--"));
        QCOMPARE(cellAt(0, 1)->timeLabel->text(), QStringLiteral("充电时间:2026-12-01 08:00"));
        QVERIFY(d().tap("近期充电点"));
        QCOMPARE(table()->numberOfRows(0), 0);
    }

    // With no records, opening the section toasts 未找到相关数据. After 3000 ms the toast is gone, and
    // closing the section toasts it again.
    void emptyRecordsToastOnOpeningAndClosing()
    {
        launchLoggedIn(*h);
        openTab();
        QVERIFY(d().tap("充电记录查询"));
        QCOMPARE(d().toast(), QStringLiteral("未找到相关数据"));
        QCOMPARE(table()->numberOfRows(1), 0);
        d().advance(3000);
        QCOMPARE(d().toast(), QString());
        QVERIFY(d().tap("充电记录查询"));
        QCOMPARE(d().toast(), QStringLiteral("未找到相关数据"));
    }

    void refusedStationsAddNothing()
    {
        // A result of 0 with stations in data adds none of them, unlike the record reply of the
        // same shape in recordCells. The stations header then toasts as it does for an empty list.
        h->backend().setDefault("queryCommonStation",
                                BackendFake::json(QJsonObject{{"result", "0"}, {"message", "无"}, {"data", stations(2)}}));
        launchLoggedIn(*h);
        openTab();
        QVERIFY(tab()->dataArray().isEmpty());
        QVERIFY(d().tap("近期充电点"));
        QCOMPARE(d().toast(), QStringLiteral("未找到相关数据"));
    }

    void recordCells_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("bgShown");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("icon");
        // typeCode 4 shows the background view with an expiry, while typeCode 1 hides it and uses
        // the card icon. A typeCode of 4 given as a number reads the same as the string.
        // obtainFrom 02 reads 系统赠送 and 01 reads 自购. measureModel 2 reads 直流桩, while 1 and 3 both
        // read 交流桩. A missing rcvAmt or expireTime falls back to dashed text.
        QTest::newRow("code, gift, nothing known")
            << QJsonObject{{"typeCode", "4"}, {"obtainFrom", "02"}, {"measureModel", "2"}, {"verifyCode", "123"}}
            << "系统赠送" << "充电金额:--.-元" << "直流桩" << true << "过期时间:----/--/--" << "charge_btn_ic_codesign";
        QTest::newRow("code, bought")
            << QJsonObject{{"typeCode", 4}, {"obtainFrom", "01"}, {"measureModel", "1"}, {"rcvAmt", "20.00"},
                           {"expireTime", "2027-01-01"}, {"verifyCode", "123"}}
            << "自购" << "充电金额:20.00元" << "交流桩" << true << "过期时间:2027-01-01" << "charge_btn_ic_codesign";
        QTest::newRow("card")
            << QJsonObject{{"typeCode", "1"}, {"obtainFrom", "01"}, {"measureModel", "3"}, {"rcvAmt", "5"},
                           {"verifyCode", "123"}}
            << "自购" << "充电金额:5元" << "交流桩" << false << "过期时间:----/--/--" << "charge_btn_ic_cardsign";
    }
    void recordCells()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, source);
        QFETCH(QString, amount);
        QFETCH(QString, kind);
        QFETCH(bool, bgShown);
        QFETCH(QString, expiry);
        QFETCH(QString, icon);
        // Every row gets the same long address, so the cell's label text can be compared whole.
        record.insert("stakeAddr", "北京市朝阳区望京街13号望京充电站3号桩");
        h->backend().setDefault("querySpreChargeInfo",
                                BackendFake::json(QJsonObject{{"result", "0"}, {"data", QJsonArray{record}}}));
        launchLoggedIn(*h);
        openTab();
        QVERIFY(d().tap("充电记录查询"));
        ChongdianTableViewCell *cell = cellAt(1, 0);
        QVERIFY(cell);
        // Record rows are 148 high, against 130 for stations. No row carries updateTime, so its
        // label always shows the dashed time.
        QCOMPARE(table()->rectForRow({1, 0}).height(), 148);
        QCOMPARE(cell->verifyCodeLabel->text(), QStringLiteral("123"));
        QCOMPARE(cell->obtainFromLabel->text(), source);
        QCOMPARE(cell->payMoneyLabel->text(), amount);
        QCOMPARE(cell->measureModelLabel->text(), kind);
        QCOMPARE(cell->updateTimeLabel->text(), QStringLiteral("充电时间:----/--/--"));
        QCOMPARE(cell->bgView->isVisibleTo(cell), bgShown);
        QCOMPARE(cell->iconImage->imageName(), icon);
        // The expiry is compared only for rows whose background view is shown.
        if (bgShown)
            QCOMPARE(cell->expireTimeLabel->text(), expiry);
        QCOMPARE(cell->label->text(), QStringLiteral("北京市朝阳区望京街13号望京充电站3号桩"));
    }

    // Makes 30 records, with typeCode 7 on every row where row % 3 == 2. Scrolling down in
    // 200-pixel steps makes the table reuse cells across rows. Each visible cell must then hold
    // exactly one address label, a MarqueeLabel or a stakeAddrLabel, and show its own row's
    // address, except typeCode 7 rows, which keep the layout's dashed code.
    void reusedRecordCellHoldsOneScrollingAddress()
    {
        QJsonArray records;
        for (int i = 0; i < 30; ++i)
            records << QJsonObject{{"typeCode", i % 3 == 2 ? "7" : "4"}, {"verifyCode", QString::number(i)},
                                   {"stakeAddr", QString("地址%1").arg(i)}};
        h->backend().setDefault("querySpreChargeInfo", BackendFake::ok(records));
        launchLoggedIn(*h);
        openTab();
        QVERIFY(d().tap("充电记录查询"));
        for (int step = 0; step < 20; ++step)
            table()->setContentOffset(QPoint(0, step * 200));
        for (TableViewCell *c : table()->visibleCells()) {
            auto *cell = qobject_cast<ChongdianTableViewCell *>(c);
            // qsizetype matches the type of the summed sizes, so QCOMPARE sees one type on both
            // sides.
            QCOMPARE(cell->findChildren<MarqueeLabel *>().size() + cell->findChildren<QLabel *>("stakeAddrLabel").size(),
                     qsizetype(1));
            const auto path = table()->indexPathForCell(cell);
            if (path && path->row % 3 == 2)
                QCOMPARE(cell->verifyCodeLabel->text(), QStringLiteral("--------")); // not drawn: the layout's text
            else if (path)
                QCOMPARE(cell->label->text(), QString("地址%1").arg(path->row));
        }
    }

    void routeButtonCarriesItsTagAndRoutesToItsStation()
    {
        launchLoggedIn(*h);
        openTab();
        // The user position set here becomes startNavPoint once a map is chosen.
        TqTools *tools = TqTools::shanreQueltInstance();
        tools->user_lat = "39.99";
        tools->user_lon = "116.47";
        QVERIFY(d().tap("近期充电点"));
        // Row 3 is scrolled to the top so its cell exists. Its route button carries tag 6403.
        // After 高德地图导航, both the tab and TqTools hold station 3's latitude 40.01, and the tab also
        // holds its address.
        table()->scrollToRow({0, 3}, TableView::ScrollPosition::Top, false);
        ChongdianTableViewCell *cell = cellAt(0, 3);
        QCOMPARE(cell->xianlu->property("tag").toInt(), 6403);
        d().tap(cell->xianlu);
        QCOMPARE(d().alert()->title, QStringLiteral("请选择地图"));
        QCOMPARE(d().alert()->buttons,
                 (QStringList{"iPhone自带地图导航", "高德地图导航", "取消"}));
        QVERIFY(d().tapAlertButton("高德地图导航"));
        QCOMPARE(tab()->Latitude, QStringLiteral("40.01"));
        QCOMPARE(tab()->StakeAddr, QStringLiteral("站3地址"));
        QCOMPARE(tab()->endNavPoint.latitude, 40.01);
        QCOMPARE(tab()->startNavPoint.latitude, 39.99);
        QCOMPARE(tools->endNavPoint.latitude, 40.01);
    }

    void systemMapsGetTheStation()
    {
        launchLoggedIn(*h);
        openTab();
        QVERIFY(d().tap("近期充电点"));
        d().tap(cellAt(0, 1)->xianlu);
        QVERIFY(d().tapAlertButton("iPhone自带地图导航"));
        // Exactly one URL is opened, carrying station 1's latitude 39.99, longitude 116.48 and its
        // address.
        QCOMPARE(h->system().urls().size(), 1);
        const QString url = h->system().urls().first().toString(QUrl::FullyDecoded);
        QVERIFY2(url.contains("39.99") && url.contains("116.48") && url.contains("站1地址"), qPrintable(url));
    }

    // As on the map screen: no map program, then the route page in the browser (tst_mapchoice: when nothing opens).
    void systemMapsFallBackToTheRoutePage()
    {
        launchLoggedIn(*h);
        openTab();
        // With geo answered false, the geo URL is still tried first. The second URL opened is the
        // route page with a query, and no toast is shown.
        h->system().setAnswer(QStringLiteral("geo"), false);
        QVERIFY(d().tap("近期充电点"));
        d().tap(cellAt(0, 1)->xianlu);
        QVERIFY(d().tapAlertButton("iPhone自带地图导航"));
        const QList<QUrl> urls = h->system().urls();
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls.first().scheme(), QStringLiteral("geo"));
        QVERIFY2(urls.last().toString().startsWith(MapServiceConfig::routePageUrl() + '?'),
            qPrintable(urls.last().toString()));
        QCOMPARE(d().toast(), QString());
    }

    void thirdButtonIsUnderConstruction()
    {
        launchLoggedIn(*h);
        openTab();
        // The third header toasts instead of opening a section.
        QVERIFY(d().tap("正在充电"));
        QCOMPARE(d().toast(), QStringLiteral("建设中…"));
    }
};

QTEST_MAIN(TestChargingTab)
#include "tst_chargingtab.moc"
