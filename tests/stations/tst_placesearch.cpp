/*
 * Drives the place search page end to end against a faked map vendor and checks what the typed
 * keyword sends, what the result list shows and what a chosen place hands back to the map. Each
 * test starts a fresh harness whose backend answers the place text path through the keyword table
 * below, opens the search page from the map with the field focused, then types, presses return or
 * taps. The network status and any installed place search fake are shared beyond one harness, so
 * cleanup puts both back before the next test.
 */
#include "StationsFixture.h"

#include "map/PlaceSearch.h"
#include "net/Reachability.h"
#include "stations/MineDetailsView.h"
#include "stations/SearchViewController.h"
#include "support/FakePlaceSearch.h"
#include "ui/ActivityView.h"
#include "ui/TextField.h"

#include <QtTest>

using namespace StationsFixture;

namespace {
// The address is the place name plus a fixed suffix, so a test can find a row's address text from
// the place name alone.
QJsonObject poi(const QString &name, const QString &location, const QString &city, const QString &district)
{
    return QJsonObject{{"name", name}, {"location", location}, {"address", name + "附近"}, {"pname", city},
                       {"cityname", city}, {"adname", district}};
}

// The map vendor's answer for each keyword; anything else finds nothing.
BackendFake::Reply places(const BackendFake::RecordedRequest &request)
{
    QJsonArray pois;
    const QString keywords = request.params.value("keywords");
    if (keywords == QStringLiteral("望京"))
        pois = {poi("望京SOHO", "116.480862,39.996505", "北京市", "朝阳区"), poi("望京公园", "116.486226,39.990010", "北京市", "朝阳区")};
    else if (keywords == QStringLiteral("外滩"))
        pois = {poi("外滩", "121.490317,31.240018", "上海市", "黄浦区")};
    else if (keywords == QStringLiteral("零点"))
        pois = {poi("零点", "0,0", "北京市", "东城区")};
    // Every keyword gets status "1", so a keyword with no match returns an empty list and a count
    // of "0", not a vendor error.
    return BackendFake::json(QJsonObject{{"status", "1"}, {"info", "OK"}, {"count", QString::number(pois.size())}, {"pois", pois}});
}
} // namespace

class TestPlaceSearch : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }
    // The cast gives null once another screen is on top, so QVERIFY(page()) checks that the search
    // page is still the one shown.
    SearchViewController *page() { return qobject_cast<SearchViewController *>(d().topScreen()); }
    QList<BackendFake::RecordedRequest> searches() const
    {
        QList<BackendFake::RecordedRequest> out;
        // Keeps only place text searches, so live searches made while typing and explicit ones
        // from return or the button are counted together.
        for (const auto &r : h->backend().requests())
            if (r.path == "/v3/place/text")
                out << r;
        return out;
    }
    void openSearch()
    {
        map = launch(*h, false);
        QVERIFY(map);
        QVERIFY(d().tap("My_search"));
        QVERIFY(page());
        QVERIFY(page()->searchField()->hasFocus());
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->backend().route("/v3/place/text", places);
    }
    void cleanup()
    {
        // The network status and the place search fake outlive the harness, so both are put back
        // here or the next test inherits a dead network or a fake.
        FakePlaceSearch::uninstall();
        Reachability::shared()->setStatus(Reachability::ViaWiFi);
        map = nullptr;
        h.reset();
    }

    void explicitSearchListsPlacesAndTheChoiceGoesBackToTheMap()
    {
        openSearch();
        QVERIFY(d().type("searchField", "望京"));
        d().pressReturn();
        // The activity view covers only the explicit search, and it has to be gone once the reply
        // has settled.
        QVERIFY(ActivityView::current());
        QVERIFY(d().waitFor([&] { return page()->searchTable()->numberOfRows(0) == 2; }));
        settle(*h, 500);
        QVERIFY(!ActivityView::current());
        const auto sent = searches();
        QCOMPARE(sent.size(), 2); // the live search of the typed text and the explicit one
        for (const auto &r : sent) {
            QCOMPARE(r.params.value("keywords"), QStringLiteral("望京"));
            QCOMPARE(r.params.value("extensions"), QStringLiteral("all"));
            QVERIFY(!r.params.contains("city"));
        }
        QVERIFY(d().isVisible("望京公园附近"));

        QVERIFY(d().tap("望京公园"));
        d().advance(1000);
        QCOMPARE(d().topScreen(), map);
        TqTools *tools = TqTools::shanreQueltInstance();
        // The vendor gives the location as "longitude,latitude", and the latitude keeps its
        // trailing zero, so the choice carries the text rather than a reformatted number.
        QCOMPARE(tools->search_selectLat, QStringLiteral("39.990010"));
        QCOMPARE(tools->search_selectLon, QStringLiteral("116.486226"));
        QCOMPARE(tools->search_selectName, QStringLiteral("望京公园"));
        // The city area is the city name followed by the district name, here the two Beijing
        // fields joined with nothing between them.
        QCOMPARE(tools->search_selectCityArea, QStringLiteral("北京市朝阳区"));
        // The map took the choice: its card names the place and the flag is down again.
        QVERIFY(!tools->isSearch);
        QCOMPARE(map->mineDetailsView()->myLocationLab->text(), QStringLiteral("望京公园"));
        QCOMPARE(map->mineDetailsView()->mycityLab->text(), QStringLiteral("北京市朝阳区"));
    }

    void secondSearchReplacesTheFirst()
    {
        openSearch();
        QVERIFY(d().type("searchField", "望京"));
        QVERIFY(d().waitFor([&] { return page()->searchTable()->numberOfRows(0) == 2; }));
        QVERIFY(d().clear("searchField"));
        // Clearing the field empties the table at once, before any new search is sent.
        QCOMPARE(page()->searchTable()->numberOfRows(0), 0);
        QVERIFY(d().type("searchField", "外滩"));
        QVERIFY(d().waitFor([&] { return page()->searchNameArray() == QStringList{"外滩"}; }));
        QVERIFY(d().tap("外滩"));
        d().advance(1000);
        QCOMPARE(TqTools::shanreQueltInstance()->search_selectCityArea, QStringLiteral("上海市黄浦区"));
    }

    void nothingFound_data()
    {
        QTest::addColumn<bool>("explicitSearch");
        QTest::addColumn<int>("alerts");
        QTest::newRow("return key") << true << 1;
        QTest::newRow("typing only") << false << 0;
    }
    void nothingFound()
    {
        QFETCH(bool, explicitSearch);
        QFETCH(int, alerts);
        openSearch();
        QVERIFY(d().type("searchField", "望京"));
        QVERIFY(d().waitFor([&] { return page()->searchTable()->numberOfRows(0) == 2; }));
        // Four keys, four live searches, and maybe the explicit one: all find nothing.
        QVERIFY(d().type("searchField", "zzzz"));
        if (explicitSearch)
            d().pressReturn();
        // One search for the first keyword, one per key of "zzzz" and one more for return: 1 + 4 +
        // 1 = 6 with return, 5 without.
        const int expected = 1 + 4 + (explicitSearch ? 1 : 0);
        QVERIFY(d().waitFor([&] { return searches().size() == expected; }));
        settle(*h, 500);
        QCOMPARE(d().alertCount(), alerts);
        if (alerts)
            QCOMPARE(d().alert()->title, QStringLiteral("没有您需要搜索的地点"));
        QVERIFY(!ActivityView::current());
        // Empty answers leave the rows of the last search that found something.
        QCOMPARE(page()->searchTable()->numberOfRows(0), 2);
    }

    void emptyFieldRefusesTheReturnKeyAndTheButton()
    {
        openSearch();
        // With an empty field neither return nor the button sends anything, and no activity view
        // appears.
        d().pressReturn();
        QVERIFY(d().tap("搜索"));
        settle(*h);
        QCOMPARE(searches().size(), 0);
        QVERIFY(!ActivityView::current());
    }

    void placesAtZeroCannotBeChosen()
    {
        openSearch();
        QVERIFY(d().type("searchField", "零点"));
        QVERIFY(d().waitFor([&] { return page()->searchTable()->numberOfRows(0) == 1; }));
        QVERIFY(d().tap("零点附近"));
        d().advance(1000);
        // A place at 0,0 is refused: the search page stays on top and the map's search flag is not
        // raised.
        QVERIFY(page());
        QVERIFY(!TqTools::shanreQueltInstance()->isSearch);
    }

    void withoutNetworkTheAlertShowsAndTheSearchStillGoes()
    {
        openSearch();
        QVERIFY(d().type("searchField", "外滩"));
        QVERIFY(d().waitFor([&] { return searches().size() == 1; }));
        // The network goes down only after the first live search, so the tap meets the offline
        // state.
        Reachability::shared()->setStatus(Reachability::NotReachable);
        QVERIFY(d().tap("搜索"));
        QCOMPARE(d().alert()->title, QStringLiteral("该功能需要连接网络才能使用，请检查您的网络连接状态"));
        QCOMPARE(d().alert()->buttons, QStringList{"确定"});
        // The alert does not stop the explicit search; a second request still goes out.
        QVERIFY(d().waitFor([&] { return searches().size() == 2; }));
    }

    void lastArrivalWinsAndAFailureLeavesNoActivityView()
    {
        FakePlaceSearch::install();
        openSearch();
        QVERIFY(d().type("searchField", "abc"));
        FakePlaceSearch *search = FakePlaceSearch::instances().value(0);
        QVERIFY(search);
        // Each of the three keys sends its own request, and the last one carries the whole text,
        // the search type 2, the extension flag and no city.
        QCOMPARE(search->requests().size(), 3);
        QCOMPARE(search->requests().at(2).keywords, QStringLiteral("abc"));
        QCOMPARE(search->requests().at(2).searchType, 2);
        QVERIFY(search->requests().at(2).requireExtension);
        QVERIFY(search->requests().at(2).city.isEmpty());
        QVERIFY(search->answer(2, {FakePlaceSearch::poi("C", 30, 120, "c", "杭州市", "西湖区")}));
        // Request 0 is answered after request 2, and its single place is what the list shows: the
        // list follows the latest answer to arrive, not the latest request.
        QVERIFY(search->answer(0, {FakePlaceSearch::poi("A", 30, 120, "a", "杭州市", "上城区")}));
        QCOMPARE(page()->searchNameArray(), QStringList{"A"});

        d().pressReturn();
        QVERIFY(ActivityView::current());
        // Two failures in a row take down the activity view, show a toast about the lost
        // connection and leave the list from the last good answer in place.
        QVERIFY(search->fail(1, "timeout"));
        QVERIFY(search->fail(0, "timeout"));
        d().advance(500);
        QVERIFY(!ActivityView::current());
        QCOMPARE(d().toast(), QStringLiteral("连接已断开，请检查手机网络"));
        QCOMPARE(page()->searchNameArray(), QStringList{"A"});
    }
};

QTEST_MAIN(TestPlaceSearch)
#include "tst_placesearch.moc"
