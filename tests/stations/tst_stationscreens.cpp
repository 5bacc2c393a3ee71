// Every station page with demo data: no single-line text is cut off. With AMPORA_SCREENSHOT_DIR set (run under Xvfb
// with QT_QPA_PLATFORM=xcb) each page is also saved as a PNG to look at.
#include "StationsFixture.h"

#include "stations/CityChooseViewController.h"
#include "stations/CorrectionViewController.h"
#include "stations/InquireCorrectionViewController.h"
#include "stations/MyCollectedViewController.h"
#include "stations/NearbyViewController.h"
#include "stations/SearchViewController.h"
#include "stations/StationDetailsViewController.h"

#include <QDir>
#include <QtTest>

using namespace StationsFixture;

namespace {
// Builds demo station i from station() with the arguments i % 3 and 2 + i % 4. Odd i get the long
// address and even i the short one, so each list mixes both widths. For i = 1: "1", "3", the long
// address, latitude "39.994000" and stationCollectionId 13.
QJsonObject demoStation(int i)
{
    QJsonObject s = station(QStringLiteral("望京充电站%1号").arg(i), QString::number(i % 3), QString::number(2 + i % 4));
    s["stakeAddr"] = i % 2 ? QStringLiteral("北京市朝阳区望京街道阜通东大街%1号望京SOHO地下二层停车场").arg(i)
                           : QStringLiteral("北京市朝阳区望京街%1号").arg(i);
    // Each station sits 0.004 further in latitude than the one before, so the stations do not
    // share a point.
    s["latitude"] = QString::number(39.99 + i * 0.004, 'f', 6);
    s["stationCollectionId"] = 12 + i;
    return s;
}

QJsonArray demoStations(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(demoStation(i));
    return out;
}
} // namespace

class TestStationScreens : public QObject {
    Q_OBJECT
private:
    // A fresh harness is made in init and destroyed in cleanup, so no state is carried from one
    // test into the next.
    std::unique_ptr<AppHarness> h;
    // Points into the app that h owns, so it must not outlive h.
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }

    // Labels on screen whose single line is wider than the label.
    QStringList cutOff(QWidget *root)
    {
        QStringList out;
        for (QLabel *label : root->findChildren<QLabel *>()) {
            // Invisible labels, word-wrapped labels, empty labels and labels with no width are
            // skipped, since none of them can show a clipped single line.
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || label->width() <= 0)
                continue;
            // One pixel of slack: with a width of 100, an advance of 101 passes and 102 is
            // reported.
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->width() + 1)
                out << label->text();
        }
        return out;
    }
    void look(const QString &name)
    {
        // Settles before measuring, so the labels hold their final text and sizes when checked.
        settle(*h, 2000);
        const QString dir = qEnvironmentVariable("AMPORA_SCREENSHOT_DIR");
        // The screenshot is optional, but the cut-off check always runs.
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(d().screenshot(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
        const QStringList cut = cutOff(d().topScreen());
        // On failure, the message names the page and lists every clipped text, joined by " | ".
        QVERIFY2(cut.isEmpty(), qPrintable(name + QStringLiteral(": ") + cut.join(QStringLiteral(" | "))));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // The defaults are set before launch, so requests made while the app starts already get
        // six stations and four favourites.
        h->backend().setDefault("getStakeList", BackendFake::ok(demoStations(6)));
        h->backend().setDefault("queryChargeCollectionInfo", BackendFake::ok(demoStations(4)));
        map = launch(*h, true);
    }
    void cleanup()
    {
        // Cleared before h is reset, because the harness destroys the app that map points into.
        map = nullptr;
        h.reset();
    }

    void search()
    {
        // The route matches on the request path, so this reply is used ahead of any methodName
        // default.
        h->backend().route("/v3/place/text", [](const BackendFake::RecordedRequest &) {
            QJsonArray pois;
            for (const char *name : {"望京SOHO", "望京公园", "望京西园"})
                pois.append(QJsonObject{{"name", name}, {"location", "116.480862,39.996505"}, {"address", "阜通东大街1号"},
                                        {"cityname", "北京市"}, {"adname", "朝阳区"}});
            return BackendFake::json(QJsonObject{{"status", "1"}, {"pois", pois}});
        });
        QVERIFY(d().tap("My_search"));
        QVERIFY(d().type("searchField", "望京"));
        // Waits for the last of the three names before the page is measured.
        QVERIFY(d().waitFor([&] { return d().isVisible("望京西园"); }));
        look("search");
    }

    void nearby()
    {
        // The coordinates are set before the tap, so they are in place when the list page opens.
        TqTools::shanreQueltInstance()->user_lat = "39.990000";
        TqTools::shanreQueltInstance()->user_lon = "116.480000";
        QVERIFY(d().tap("My_list"));
        waitFor(*h, "getStakeList");
        look("nearby");
    }

    void details()
    {
        QJsonArray piles;
        const char *states[] = {"空闲", "使用", "故障", "离线", "空闲<br>可预约"};
        // The first two piles have measureModel "02" and power "60", the other three "01" and "7".
        // The last state holds a <br> inside its text.
        for (int i = 0; i < 5; ++i)
            piles.append(QJsonObject{{"equipNo", QStringLiteral("110100000100%1").arg(i)}, {"measureModel", i < 2 ? "02" : "01"},
                                     {"maxOutPower", i < 2 ? "60" : "7"}, {"maxOutVolt", "220"}, {"chargepoleStatus", states[i]}});
        h->backend().setDefault("queryByStationName", BackendFake::ok(piles));
        // Replaces the four-station default from init with a reply that carries result "1" and
        // only one collection id.
        h->backend().setDefault("queryChargeCollectionInfo",
                                BackendFake::json(QJsonObject{{"result", "1"}, {"data", QJsonArray{QJsonObject{{"stationCollectionId", "12"}}}}}));
        auto *page = new StationDetailsViewController;
        // The page fields are filled in directly, before push, instead of by going through the UI.
        page->model = MapDataModel::initMapDataWithDictionary(demoStation(1));
        page->stakeName = page->model.stakeName;
        page->kilometes = "1.2Km";
        page->setTitle(page->stakeName);
        push(map, page);
        waitFor(*h, "queryByStationName");
        look("details");
    }

    void favourites()
    {
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的收藏"));
        waitFor(*h, "queryChargeCollectionInfo");
        look("favourites");
    }

    void cityPicker()
    {
        push(map, new CityChooseViewController);
        look("citypicker");
    }

    void correction()
    {
        auto *page = new CorrectionViewController;
        const MapDataModel m = MapDataModel::initMapDataWithDictionary(demoStation(1));
        page->stakeName = m.stakeName;
        page->stakePointAddr = m.stakeAddr;
        page->alternatingNum = m.alternatingPile;
        page->directNum = m.directPile;
        page->parkingPlace = m.parkingPlace;
        page->parkingFee = m.feesStandard;
        page->openTime = m.openingHour;
        push(map, page);
        // Taps selectButton before looking, so what gets checked is the page after that tap.
        QVERIFY(d().tap("selectButton"));
        look("correction");
    }

    void records()
    {
        QJsonArray reports;
        // Only odd rows get an address, only row 0 a parking fee and only row 1 a remark. Rows
        // with empty fields are measured next to full ones.
        for (int i = 0; i < 4; ++i)
            reports.append(QJsonObject{{"stakePointName", QStringLiteral("望京充电站%1号").arg(i)},
                                       {"stakePointAddr", i % 2 ? "北京市朝阳区望京街13号" : ""},
                                       {"parkingFee", i == 0 ? "5元/小时" : ""}, {"remark", i == 1 ? "新装了两个桩" : ""},
                                       {"createTime", "1446048000000"}});
        h->backend().setDefault("queryDealWithErrorChargePile", BackendFake::ok(reports));
        push(map, new InquireCorrectionViewController);
        waitFor(*h, "queryDealWithErrorChargePile");
        look("records");
    }

    void recordsEmpty()
    {
        // An empty data array checks the page with no records at all.
        h->backend().setDefault("queryDealWithErrorChargePile", BackendFake::ok(QJsonArray()));
        push(map, new InquireCorrectionViewController);
        waitFor(*h, "queryDealWithErrorChargePile");
        look("records-empty");
    }
};

QTEST_MAIN(TestStationScreens)
#include "tst_stationscreens.moc"
