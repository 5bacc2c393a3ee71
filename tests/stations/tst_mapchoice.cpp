/*
 * Checks one rule on every screen that starts a route: when the system refuses to open the chosen
 * map, a toast says so. Each `from…` helper walks to one screen's route button. `init` sets
 * default replies for the five endpoints those walks touch, so no test has to queue them. The
 * data-driven slot picks a walk, checks the map-choice sheet, makes the fake system refuse the URL
 * and taps the system-map choice.
 */
#include "StationsFixture.h"

#include "map/MapAnnotationView.h"
#include "map/MapView.h"
#include "support/FakeLocationManager.h"

#include <QtTest>

using namespace StationsFixture;

// The map choice of every screen that starts a route: when no program takes the route, a toast says so.
class TestMapChoice : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }

    bool appears(const QString &text)
    {
        return d().waitFor([&] { return d().isVisible(text); });
    }
    // A tap on the first station's pin, then on the card's route button.
    void fromTheMap()
    {
        // A fix is delivered only to the location managers owned by the map screen, so the map
        // loads stations around that position.
        for (FakeLocationManager *m : FakeLocationManager::instances())
            if (m->parent() == map)
                m->deliverFix({ 39.99, 116.48 });
        MapView *view = map->mapView();
        // The map needs both its station list and the pins drawn before a pin can be tapped.
        QVERIFY(d().waitFor([&] { return !map->stations().isEmpty() && !view->annotations().isEmpty(); }));
        d().advance(1000);
        MapAnnotation *pin = view->annotations().first();
        // Centring on the pin without animation keeps its view on screen at a fixed place before
        // the click.
        view->setCenterCoordinate(pin->coordinate(), false);
        d().advance(0);
        QTest::mouseClick(
            view, Qt::LeftButton, {}, view->frameForAnnotationView(view->viewForAnnotation(pin)).center().toPoint());
        d().advance(1000);
        QVERIFY(d().tap("stationCardNavigation"));
    }
    void toTheNearbyList()
    {
        // The nearby list reads its centre from these shared strings, so they are set before it is
        // opened.
        TqTools *tools = TqTools::shanreQueltInstance();
        tools->user_lat = "39.990000";
        tools->user_lon = "116.480000";
        QVERIFY(d().tap("My_list"));
        QVERIFY(appears("nearbyRoute"));
    }
    void fromTheNearbyList()
    {
        toTheNearbyList();
        QVERIFY(d().tap("nearbyRoute"));
    }
    void fromTheDetails()
    {
        toTheNearbyList();
        QVERIFY(d().tap("望京站"));
        QVERIFY(appears("路径规划"));
        // Lets the details screen finish loading before its route button is tapped.
        settle(*h);
        QVERIFY(d().tap("路径规划"));
    }
    void fromTheFavourites()
    {
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的收藏"));
        QVERIFY(appears("xianlu"));
        QVERIFY(d().tap("xianlu"));
    }
    void fromTheChargingTab()
    {
        QVERIFY(d().tap("充电"));
        // Waits until the charging tab has asked for its stations, so the recent-station row
        // exists before it is tapped.
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("queryCommonStation").isEmpty(); }));
        settle(*h);
        QVERIFY(d().tap("近期充电点"));
        QVERIFY(appears("xianlu"));
        QVERIFY(d().tap("xianlu"));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        QJsonObject favourite = station("望京站");
        // The favourite reuses the map's station and adds a collection id, so the favourites page
        // has one row with a route button.
        favourite.insert("stationCollectionId", 12);
        h->backend().setDefault("getStakeList", BackendFake::ok(QJsonArray { station("望京站") }));
        h->backend().setDefault("queryByStationName", BackendFake::ok(QJsonArray()));
        h->backend().setDefault("queryChargeCollectionInfo", BackendFake::ok(QJsonArray { favourite }));
        h->backend().setDefault("queryCommonStation", BackendFake::ok(QJsonArray { station("望京站") }));
        h->backend().setDefault("querySpreChargeInfo", BackendFake::ok(QJsonArray()));
        map = launch(*h, true);
        QVERIFY(map);
    }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void nothingOpensSaysSo_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("map") << "map";
        QTest::newRow("nearby list") << "nearby";
        QTest::newRow("station details") << "details";
        QTest::newRow("favourites") << "favourites";
        QTest::newRow("charging tab") << "charging";
    }
    void nothingOpensSaysSo()
    {
        QFETCH(QString, screen);
        if (screen == "map")
            fromTheMap();
        else if (screen == "nearby")
            fromTheNearbyList();
        else if (screen == "details")
            fromTheDetails();
        else if (screen == "favourites")
            fromTheFavourites();
        else
            fromTheChargingTab();
        // A failed `QVERIFY` inside a helper returns only from that helper, so the test stops here
        // instead of reading an alert that never appeared.
        if (QTest::currentTestFailed())
            return;
        const auto sheet = d().alert();
        QVERIFY(sheet);
        QCOMPARE(sheet->title, QStringLiteral("请选择地图"));
        QCOMPARE(sheet->buttons, (QStringList { "iPhone自带地图导航", "高德地图导航", "取消" }));
        // From here the fake system refuses to open any URL.
        h->system().setAnswer(false);
        QVERIFY(d().tapAlertButton("iPhone自带地图导航"));
        // The open is still attempted, and the URL is recorded, before the refusal leads to the
        // toast.
        QVERIFY(!h->system().urls().isEmpty());
        QCOMPARE(d().toast(), QStringLiteral("无法打开地图"));
    }
};

QTEST_MAIN(TestMapChoice)
#include "tst_mapchoice.moc"
