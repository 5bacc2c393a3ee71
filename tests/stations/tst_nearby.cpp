/*
 * Checks the nearby-stations list pushed from the map's bar button, around a centre set in the
 * shared `TqTools` strings. The tests cover the 5 km and 10 km radius requests and buttons, and
 * how empty or refused replies alert and what they keep. They also cover card text and badge
 * layout, opening the station details, each choice of the route sheet, and listing around a
 * searched place. Each reply is queued before the tap that sends its request, and `init` gives
 * every test a fresh harness and a reset `Device`.
 */
#include "StationsFixture.h"

#include "device/Device.h"
#include "stations/MineDetailsView.h"
#include "stations/NearbyCell.h"
#include "stations/NearbyViewController.h"
#include "stations/StationDetailsViewController.h"
#include "ui/Button.h"

#include <QtTest>

using namespace StationsFixture;

class TestNearby : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }
    NearbyViewController *page() { return qobject_cast<NearbyViewController *>(d().topScreen()); }
    // Each station is its own section with one row, as the section counts below also show.
    NearbyCell *cell(int section)
    {
        return qobject_cast<NearbyCell *>(page()->nearTableView()->cellForRow({section, 0}));
    }
    // The list pushed as the map's bar button pushes it, around a known centre.
    void openAt(const QString &lat, const QString &lon)
    {
        TqTools *tools = TqTools::shanreQueltInstance();
        tools->user_lat = lat;
        tools->user_lon = lon;
        // Tapping the map's list button starts the first `getStakeList` request around the centre
        // just set.
        QVERIFY(d().tap("My_list"));
        QVERIFY(page());
        QCOMPARE(d().navigationTitle(), QStringLiteral("附近充电服务点"));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        Device::reset();
        map = launch(*h, false);
        QVERIFY(map);
    }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void fiveThenTenKilometres()
    {
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站"), station("酒仙桥站")}));
        openAt("39.990000", "116.480000");
        // The first load always asks for a 5 km radius, page 1 and 50 per page, sending the centre
        // as the exact strings it was given.
        QCOMPARE(waitFor(*h, "getStakeList").json,
                 (QJsonObject{{"latitude", "39.990000"}, {"longitude", "116.480000"}, {"radius", "5"}, {"page", "1"},
                              {"pageSize", "50"}, {"measureModel", ""}, {"reqtype", "02"}}));
        QVERIFY(d().waitFor([&] { return page()->dataArr().size() == 2; }));
        QCOMPARE(page()->nearTableView()->numberOfSections(), 2);
        // `selectButton` is the selected radius button, which starts selected on the first load.
        QVERIFY(page()->selectButton()->isSelected());

        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("十公里站")}));
        QVERIFY(d().tap("radius101"));
        QCOMPARE(waitFor(*h, "getStakeList", 2).json.value("radius").toString(), QStringLiteral("10"));
        QVERIFY(d().waitFor([&] { return page()->dataArr().size() == 1; }));
        QCOMPARE(page()->selectButton()->objectName(), QStringLiteral("radius101"));
        // Selecting 10 km deselects the 5 km button, so only one radius button is selected at a
        // time.
        QVERIFY(!qobject_cast<Button *>(d().find("radius100"))->isSelected());
        QCOMPARE(cell(0)->stakeNameLab->text(), QStringLiteral("十公里站"));
        QCOMPARE(d().alertCount(), 0);
    }

    void emptyAndRefusedReplies_data()
    {
        QTest::addColumn<QString>("radiusButton");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<int>("stationsLeft");
        // `stationsLeft` is the count after the second reply, with one station listed before it.
        // An empty success clears the list. A refusal, or a numeric `result` of 1 instead of the
        // string, keeps the old station. Every case raises a one-button alert naming the radius.
        QTest::newRow("5 km, none") << "radius100" << QJsonObject{{"result", "1"}, {"data", QJsonArray()}}
                                    << "附近5公里没有充电服务点" << 0;
        QTest::newRow("10 km, refused") << "radius101" << QJsonObject{{"result", "0"}, {"message", "x"}}
                                        << "附近10公里没有充电服务点" << 1;
        QTest::newRow("10 km, number 1 is not success")
            << "radius101" << QJsonObject{{"result", 1}, {"data", QJsonArray()}} << "附近10公里没有充电服务点" << 1;
    }
    void emptyAndRefusedReplies()
    {
        QFETCH(QString, radiusButton);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, alert);
        QFETCH(int, stationsLeft);
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站")}));
        openAt("39.990000", "116.480000");
        QVERIFY(d().waitFor([&] { return page()->dataArr().size() == 1; }));
        h->backend().enqueue("getStakeList", BackendFake::json(reply));
        QVERIFY(d().tap(radiusButton));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->title, alert);
        QCOMPARE(d().alert()->buttons, QStringList{"确定"});
        QCOMPARE(page()->dataArr().size(), stationsLeft);
        QCOMPARE(page()->nearTableView()->numberOfSections(), stationsLeft);
    }

    void cardTexts_data()
    {
        QTest::addColumn<QString>("direct");
        QTest::addColumn<QString>("alternating");
        QTest::addColumn<int>("dcX"); // -1: hidden
        QTest::addColumn<int>("acX");
        QTest::addColumn<QString>("dcCount");
        QTest::addColumn<QString>("acCount");
        // The x columns are the badge positions. With no DC piles but some AC, the AC badge takes
        // the first slot at 8 and the DC badge moves to 116. With neither, both badges and the DC
        // count are hidden. The counts always get the unit appended, even to an empty string.
        QTest::newRow("AC only") << "0" << "4" << 116 << 8 << "0个" << "4个";
        QTest::newRow("DC first") << "3" << "0" << 8 << 116 << "3个" << "0个";
        QTest::newRow("both empty") << "" << "" << -1 << -1 << "个" << "个";
        QTest::newRow("both zero") << "0" << "0" << -1 << -1 << "0个" << "0个";
    }
    void cardTexts()
    {
        QFETCH(QString, direct);
        QFETCH(QString, alternating);
        QFETCH(int, dcX);
        QFETCH(int, acX);
        QFETCH(QString, dcCount);
        QFETCH(QString, acCount);
        QJsonObject plain = station("无费站", direct, alternating);
        plain.insert("chargeServiceFees", "");
        plain.insert("feesStandard", "");
        plain.insert("openingHour", "");
        plain.insert("parkingPlace", "");
        // The distance is measured from the list's centre.
        plain.insert("latitude", "39.997195"); // 800 m north of the centre
        plain.insert("longitude", "116.480000");
        QJsonObject far = station("远站");
        far.insert("latitude", "40.100976"); // 12.34 km north
        far.insert("longitude", "116.480000");
        // A station in front with every badge shown, so the reused card must take its own state.
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{plain, far}));
        openAt("39.990000", "116.480000");
        QVERIFY(d().waitFor([&] { return page()->dataArr().size() == 2; }));
        NearbyCell *c = cell(0);
        QVERIFY(c);
        QCOMPARE(c->markFastLab->isVisibleTo(c), dcX >= 0);
        QCOMPARE(c->markSlowLab->isVisibleTo(c), acX >= 0);
        if (dcX >= 0) {
            QCOMPARE(c->markFastLab->x(), dcX);
            QCOMPARE(c->markSlowLab->x(), acX);
            // The DC count sits 36 + 5 px to the right of its badge's x, wherever the badge is
            // placed.
            QCOMPARE(c->stakeFastLab->x(), dcX + 36 + 5);
        }
        QCOMPARE(c->stakeFastLab->isVisibleTo(c), dcX >= 0);
        QCOMPARE(c->stakeFastLab->text(), dcCount);
        QCOMPARE(c->stakeSlowLab->text(), acCount);
        // An empty fee falls back to a fixed text, and empty parking and opening hours leave only
        // their captions.
        QCOMPARE(c->stakePriceLab->text(), QStringLiteral("充电服务费(含电费):充电桩实时费用"));
        QCOMPARE(c->parkLab->text(), QStringLiteral("停车场: "));
        QCOMPARE(c->timeLab->text(), QStringLiteral("开放时间: "));
        QCOMPARE(c->park_stateLab->text(), QString());
        // Under one kilometre the distance is shown in metres with one decimal. From 1 km up it is
        // shown in kilometres, so 12.34 km becomes "12.3Km".
        QCOMPARE(c->stakeKmLab->text(), QStringLiteral("800.0m"));
        QCOMPARE(cell(1)->stakeKmLab->text(), QStringLiteral("12.3Km"));
        // The far station keeps the fixture's default fee, parking and parking-place values, which
        // fill the card's other labels.
        QCOMPARE(cell(1)->stakePriceLab->text(), QStringLiteral("充电服务费(含电费): 1.2元/度"));
        QCOMPARE(cell(1)->parkLab->text(), QStringLiteral("停车场: 免费"));
        QCOMPARE(cell(1)->park_stateLab->text(), QStringLiteral("地下"));
    }

    void cardOpensTheStationDetails()
    {
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站")}));
        openAt("39.990000", "116.480000");
        QVERIFY(d().waitFor([&] { return page()->dataArr().size() == 1; }));
        QVERIFY(d().tap("望京站"));
        auto *details = qobject_cast<StationDetailsViewController *>(d().topScreen());
        QVERIFY(details);
        QCOMPARE(d().navigationTitle(), QStringLiteral("望京站"));
        QCOMPARE(details->stakeName, QStringLiteral("望京站"));
        // The details screen gets its distance text from the card.
        QCOMPARE(details->kilometes, QStringLiteral("0.0m"));
        // The details screen looks the station up by its name.
        QCOMPARE(waitFor(*h, "queryByStationName").json.value("stakeName").toString(), QStringLiteral("望京站"));
    }

    void routeSheet_data()
    {
        QTest::addColumn<QString>("choice");
        // `opened` counts URLs handed to the system, and `routes` counts driving-route requests.
        // Each choice leads to at most one of them, and cancel leads to neither.
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("routes");
        QTest::newRow("system map") << "iPhone自带地图导航" << 1 << 0;
        QTest::newRow("in-app") << "高德地图导航" << 0 << 1;
        QTest::newRow("cancel") << "取消" << 0 << 0;
    }
    void routeSheet()
    {
        QFETCH(QString, choice);
        QFETCH(int, opened);
        QFETCH(int, routes);
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站")}));
        openAt("39.900000", "116.400000");
        QVERIFY(d().waitFor([&] { return page()->dataArr().size() == 1; }));
        // Requests are counted from this point, so only those caused by the tap are checked.
        const int routeRequestsBefore = int(h->backend().requests().size());
        QVERIFY(d().tap("nearbyRoute"));
        QCOMPARE(d().alert()->title, QStringLiteral("请选择地图"));
        QCOMPARE(d().alert()->buttons, (QStringList{"iPhone自带地图导航", "高德地图导航", "取消"}));
        QVERIFY(d().tapAlertButton(choice));
        settle(*h);
        QCOMPARE(h->system().urls().size(), opened);
        if (opened)
            QVERIFY(QUrl::fromPercentEncoding(h->system().urls().first().toEncoded()).contains(QStringLiteral("望京站")));
        int drivingRequests = 0;
        // An in-app route is one request to the driving-direction path of the map service.
        for (int i = routeRequestsBefore; i < h->backend().requests().size(); ++i)
            drivingRequests += h->backend().requests().at(i).path == "/v3/direction/driving";
        QCOMPARE(drivingRequests, routes);
        if (routes)
            // Always from the user's position, whatever the list's centre.
            QCOMPARE(TqTools::shanreQueltInstance()->startNavPoint, (Coordinate{39.9, 116.4}));
    }

    void theLocationCardListsAroundTheSearchedPlace()
    {
        TqTools *tools = TqTools::shanreQueltInstance();
        // These shared fields stand in for a finished place search: a flag plus the place's
        // coordinates, name and area.
        tools->isSearch = true;
        tools->search_selectLat = "31.240018";
        tools->search_selectLon = "121.490317";
        tools->search_selectName = "外滩";
        tools->search_selectCityArea = "上海市黄浦区";
        // The map takes the searched place when it next appears.
        QVERIFY(d().tap("My_search"));
        // Popping without animation brings the map back, which is when it takes the searched
        // place.
        d().topScreen()->navigationController()->popViewController(false);
        d().advance(1000);
        QCOMPARE(map->mineDetailsView()->myLocationLab->text(), QStringLiteral("外滩"));
        // Opening the list from the location card centres the request on the searched coordinates
        // instead of the user's.
        QVERIFY(d().tap("附  近"));
        QVERIFY(page());
        const auto sent = waitFor(*h, "getStakeList");
        QCOMPARE(sent.json.value("latitude").toString(), QStringLiteral("31.240018"));
        QCOMPARE(sent.json.value("longitude").toString(), QStringLiteral("121.490317"));
    }
};

QTEST_MAIN(TestNearby)
#include "tst_nearby.moc"
