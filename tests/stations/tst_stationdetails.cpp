/*
 * Opens the station details page over the map with canned backend replies and checks its header,
 * its pile rows, the favourite star, sharing, the error report form, route choice and the way in
 * from the map card. open() queues the pile reply, pushes the page and waits for the pile query
 * and for the activity view to clear, so each test starts on a loaded page. Tests launched with
 * true also see a favourite state query as the page opens, and later star taps send add and cancel
 * requests whose bodies travel as percent-escaped JSON in the URL query. Tests launched with false
 * see the login prompt instead.
 */
#include "StationsFixture.h"

#include "map/MapView.h"
#include "services/ShareContent.h"
#include "stations/CorrectionViewController.h"
#include "stations/StationDetailsCell.h"
#include "stations/StationDetailsTitleView.h"
#include "stations/StationDetailsViewController.h"
#include "support/FakeLocationManager.h"
#include "ui/Button.h"
#include "ui/ActivityView.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/TabBarController.h"

#include <QUrlQuery>
#include <QtTest>

using namespace StationsFixture;

namespace {
// Builds one pile record with a 7 kW power; kind and state pick the row's text, image and colour.
QJsonObject pile(const QString &kind, const QString &state, const QString &volt = "220", const QString &equipNo = "P1")
{
    return QJsonObject{{"equipNo", equipNo}, {"measureModel", kind}, {"maxOutPower", "7"}, {"maxOutVolt", volt},
                       {"chargepoleStatus", state}};
}

// A reply with "result" as given. Tests pass it either as the text "1" or "0" or as a number,
// because the page treats the two forms apart.
QJsonObject reply(const QJsonValue &result, const QJsonValue &data = QJsonArray(), const QString &message = "m")
{
    return QJsonObject{{"result", result}, {"message", message}, {"data", data}};
}

// The hand-built favourite requests arrive with methodName and jsonString in the query.
QList<BackendFake::RecordedRequest> favouriteRequests(AppHarness &h, const QString &method)
{
    return h.backend().requestsFor(method);
}
} // namespace

class TestStationDetails : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }
    StationDetailsViewController *page() { return qobject_cast<StationDetailsViewController *>(d().topScreen()); }
    Button *star() { return page()->headerView()->collectButton; }

    StationDetailsViewController *open(const QJsonObject &s, const QJsonArray &piles = {})
    {
        // The pile reply is queued before the push because the page asks for its piles as soon as
        // it is shown.
        h->backend().enqueue("queryByStationName", BackendFake::ok(piles));
        auto *details = new StationDetailsViewController;
        details->model = MapDataModel::initMapDataWithDictionary(s);
        details->stakeName = s.value("stakeName").toString();
        details->kilometes = QStringLiteral("1.2Km");
        details->setTitle(details->stakeName);
        push(map, details);
        waitFor(*h, "queryByStationName");
        // The reply is in once the activity view over the window has gone.
        d().waitFor([&] {
            d().advance(100);
            return !ActivityView::current();
        });
        return details;
    }

private Q_SLOTS:
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void headerFacts_data()
    {
        QTest::addColumn<QString>("direct");
        QTest::addColumn<QString>("alternating");
        QTest::addColumn<QString>("fees");
        QTest::addColumn<QString>("parking");
        QTest::addColumn<int>("dcX");
        QTest::addColumn<QString>("dcCount");
        QTest::addColumn<QString>("feeText");
        QTest::addColumn<QString>("parkText");
        // A dcX of -1 means the fast-charge mark is hidden. A blank direct count still prints the
        // unit alone, an empty fee falls back to a fixed text and an empty parking place to a
        // fixed placeholder in brackets.
        QTest::newRow("DC first") << "3" << "0" << "" << "" << 8 << "3个" << "充电服务费(含电费): 充电桩实时费用"
                                  << "停车场:[位置未收录] 免费";
        QTest::newRow("AC only") << "" << "2" << "1.2元/度" << "地下" << 116 << "个" << "充电服务费(含电费): 1.2元/度"
                                 << "停车场:[地下] 免费";
        QTest::newRow("none") << "0" << "0" << "" << "地上" << -1 << "0个" << "充电服务费(含电费): 充电桩实时费用"
                              << "停车场:[地上] 免费";
    }
    void headerFacts()
    {
        QFETCH(QString, direct);
        QFETCH(QString, alternating);
        QFETCH(QString, fees);
        QFETCH(QString, parking);
        QFETCH(int, dcX);
        QFETCH(QString, dcCount);
        QFETCH(QString, feeText);
        QFETCH(QString, parkText);
        map = launch(*h, false);
        QJsonObject s = station("望京站", direct, alternating);
        s["chargeServiceFees"] = fees;
        s["parkingPlace"] = parking;
        open(s);
        StationDetailsTitleView *header = page()->headerView();
        // The fast-charge mark shows only when the direct count is above zero, at x 8 in that case
        // and at x 116 when only AC piles exist.
        QCOMPARE(header->markFastLab->isVisibleTo(header), dcX >= 0);
        if (dcX >= 0)
            QCOMPARE(header->markFastLab->x(), dcX);
        QCOMPARE(header->stakeFastLab->text(), dcCount);
        QCOMPARE(header->stakePriceLab->text(), feeText);
        QCOMPARE(header->parkLab->text(), parkText);
        QCOMPARE(header->timeLab->text(), QStringLiteral("开放时间: 00:00-24:00"));
        QCOMPARE(header->stakeAddrLab->text(), QStringLiteral(" 北京市朝阳区望京街10号 "));
        QCOMPARE(header->stakeKmLab->text(), QStringLiteral("1.2Km"));
        QVERIFY(header->collectButton->imageName(Button::State::Normal) == QStringLiteral("collect"));
        // The tab bar hides while the page is shown.
        QVERIFY(map->tabBarController()->isTabBarHidden());
    }

    void pileRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("badgeText");
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<QString>("voltText");
        QTest::addColumn<QColor>("color");
        // Kind "01" reads as AC and "02" as DC. A DC row shows a fixed voltage range whatever the
        // pile's volts, and each known state has its own badge colour.
        QTest::newRow("idle AC") << "01" << "空闲" << "空闲" << "交流" << "输出电压 : 220V" << QColor("#1BBC9B");
        QTest::newRow("DC ignores its volts") << "02" << "使用" << "使用" << "直流" << "电压范围 :  ≤500V" << QColor("#FFC854");
        QTest::newRow("fault") << "01" << "故障" << "故障" << "交流" << "输出电压 : 220V" << QColor("#E65D5D");
        QTest::newRow("offline") << "01" << "离线" << "离线" << "交流" << "输出电压 : 220V" << QColor("#CCCCCC");
        // An empty state reads as offline, with the offline grey.
        QTest::newRow("empty reads offline") << "01" << "" << "离线" << "交流" << "输出电压 : 220V" << QColor("#CCCCCC");
        // A "<br>" in the state becomes two spaces, a full-width colon becomes ":" and a text
        // naming both the fault and the use states takes the in-use colour.
        QTest::newRow("long with br") << "02" << "空闲<br>可预约" << "空闲  可预约" << "直流" << "电压范围 :  ≤500V"
                                      << QColor("#1BBC9B");
        QTest::newRow("long, use before fault") << "02" << "故障后使用中" << "故障后使用中" << "直流" << "电压范围 :  ≤500V"
                                                << QColor("#FFC854");
        QTest::newRow("long with colon") << "01" << "离线：维护中" << "离线:维护中" << "交流" << "输出电压 : 220V"
                                         << QColor("#CCCCCC");
        // An unknown short state keeps its text and gets no colour, so the QColor is invalid.
        QTest::newRow("short unknown keeps") << "01" << "检修" << "检修" << "交流" << "输出电压 : 220V" << QColor();
    }
    void pileRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(QString, badgeText);
        QFETCH(QString, kindText);
        QFETCH(QString, voltText);
        QFETCH(QColor, color);
        map = launch(*h, false);
        // The pile is built with 380 volts while the data rows say 220; the check below swaps 220
        // for 380, so only AC rows, which show the pile's own volts, change.
        open(station("望京站"), QJsonArray{pile(kind, state, "380")});
        auto *cell = qobject_cast<StationDetailsCell *>(page()->tableView()->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->chargeStatusLabel->text(), badgeText);
        QCOMPARE(cell->stateBadgeColor(), color);
        // The state stands on one line inside its badge, which keeps its right edge and never gets narrower.
        const QLabel *badge = cell->chargeStatusLabel;
        const QFontMetrics metrics = badge->fontMetrics();
        // The state fits on one line inside the badge's contents, and wrapping it at that width
        // stays under two lines.
        QVERIFY2(metrics.horizontalAdvance(badgeText) <= badge->contentsRect().width(),
            qPrintable(QStringLiteral("%1 in %2").arg(metrics.horizontalAdvance(badgeText)).arg(badge->width())));
        QVERIFY(metrics.boundingRect(badge->contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, badgeText).height()
            < 2 * metrics.height());
        // QRect's right() is the last pixel inside the badge, so right() + 1 is its edge, 10 px in
        // from the cell's right side; the badge is at least 65 px wide and never starts left of
        // the pile number.
        QCOMPARE(badge->geometry().right() + 1, cell->width() - 10);
        QVERIFY(badge->width() >= 65);
        QVERIFY(badge->x() >= cell->equipNoLab->x());
        QCOMPARE(cell->stakeStateLabel->text(), kindText);
        QCOMPARE(cell->maxOutVoltLab->text(), QString(voltText).replace("220", "380"));
        QCOMPARE(cell->maxOutPowerLab->text(), QStringLiteral("额定功率 : 7kW "));
        QCOMPARE(cell->equipNoLab->text(), QStringLiteral("P1"));
        QCOMPARE(cell->stakeImgV->imageName(), kind == "02" ? QStringLiteral("My_directPile") : QStringLiteral("My_alternating"));
    }

    // A pile value that is neither a text nor a number shows as nothing.
    void pileValuesOfOtherKindsAreEmpty_data()
    {
        QTest::addColumn<QJsonValue>("power");
        QTest::addColumn<QString>("shown");
        // Power and pile number get the same value. A bool or a null shows as empty text in both
        // labels, and only the number 7.5 shows as "7.5".
        QTest::newRow("true") << QJsonValue(true) << "额定功率 : kW ";
        QTest::newRow("false") << QJsonValue(false) << "额定功率 : kW ";
        QTest::newRow("null") << QJsonValue() << "额定功率 : kW ";
        QTest::newRow("number") << QJsonValue(7.5) << "额定功率 : 7.5kW ";
    }
    void pileValuesOfOtherKindsAreEmpty()
    {
        QFETCH(QJsonValue, power);
        QFETCH(QString, shown);
        map = launch(*h, false);
        QJsonObject p = pile("01", "空闲");
        p["maxOutPower"] = power;
        p["equipNo"] = power;
        open(station("望京站"), QJsonArray { p });
        auto *cell = qobject_cast<StationDetailsCell *>(page()->tableView()->cellForRow({ 0, 0 }));
        QVERIFY(cell);
        QCOMPARE(cell->maxOutPowerLab->text(), shown);
        QCOMPARE(cell->equipNoLab->text(), power.isDouble() ? QStringLiteral("7.5") : QString());
    }

    // The separator under the facts is a half-point line of light grey: on a screen of two pixels per point,
    // one pixel row of #AAAAAA with white on both sides.
    void headerSeparatorIsAHairline()
    {
        map = launch(*h, false);
        open(station("望京站"));
        StationDetailsTitleView *header = page()->headerView();
        // The header is drawn at two pixels per point onto white, so a half-point line fills
        // exactly one pixel row.
        QImage image(header->size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        header->render(&image);
        // The separator is taken to lie 107 points below the header's height minus 182. With a
        // height of 300, for example, it sits at 225 points, and rows 448 to 453 are sampled.
        const int h = header->height() - 182;
        QList<int> greys;
        for (int row = 2 * (h + 107) - 2; row <= 2 * (h + 107) + 3; ++row)
            greys << qGray(image.pixel(20, row));
        // Of the six rows sampled, just one may differ from white, and that one must be light
        // grey, in 0xA6 to 0xAE.
        QCOMPARE(std::count_if(greys.begin(), greys.end(), [](int g) { return g < 250; }), 1);
        QVERIFY2(std::count_if(greys.begin(), greys.end(), [](int g) { return g >= 0xA6 && g <= 0xAE; }) == 1,
            qPrintable(QDebug::toString(greys)));
    }

    void reusedRowsShowOnlyTheirOwnPile()
    {
        map = launch(*h, false);
        QJsonArray piles;
        // Twelve DC rows with every field set come first, so the last rows are drawn in cells that
        // once showed a DC pile.
        for (int i = 0; i < 12; ++i)
            piles.append(pile("02", "使用", "750", QStringLiteral("D%1").arg(i)));
        // These rows have an unknown kind, an unknown state and an empty voltage and pile number,
        // so nothing in them may set a colour, an image or a number.
        for (int i = 0; i < 12; ++i)
            piles.append(pile("09", "检修", "", ""));
        open(station("望京站"), piles);
        TableView *table = page()->tableView();
        // Scrolling to row 23, the last of 24, makes the table reuse cells from rows that scrolled
        // out.
        table->scrollToRow({0, 23}, TableView::ScrollPosition::Bottom, false);
        d().advance(0);
        auto *cell = qobject_cast<StationDetailsCell *>(table->cellForRow({0, 23}));
        QVERIFY(cell);
        // Nothing from the DC pile may remain: no kind text, kind colour, image, voltage or badge
        // colour, and the pile number is hidden.
        QCOMPARE(cell->stakeStateLabel->text(), QString());
        QVERIFY(!cell->kindColor().isValid());
        QVERIFY(!cell->stakeImgV->hasImage());
        QCOMPARE(cell->maxOutVoltLab->text(), QString());
        QVERIFY(!cell->stateBadgeColor().isValid());
        QVERIFY(!cell->equipNoLab->isVisibleTo(cell));
    }

    void refusedPilesShowTheMessage()
    {
        map = launch(*h, false);
        // The reply carries a pile but result "0", so the page must show the message and drop the
        // data.
        h->backend().enqueue("queryByStationName", BackendFake::json(reply("0", QJsonArray{pile("01", "空闲")}, "查询失败")));
        auto *details = new StationDetailsViewController;
        details->model = MapDataModel::initMapDataWithDictionary(station("望京站"));
        details->stakeName = "望京站";
        push(map, details);
        // The pile query always names the station, with "isGs" "0", an empty equipment status and
        // request type "02".
        QCOMPARE(waitFor(*h, "queryByStationName").json,
                 (QJsonObject{{"stakeName", "望京站"}, {"isGs", "0"}, {"equipStatus", ""}, {"reqtype", "02"}}));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->title, QStringLiteral("查询失败"));
        QCOMPARE(details->tableView()->numberOfRows(0), 0);
    }

    void nobodyLoggedIn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("star") << "collectStar";
        QTest::newRow("share") << "shareButton";
        QTest::newRow("error report") << "我要纠错";
    }
    void nobodyLoggedIn()
    {
        QFETCH(QString, control);
        map = launch(*h, false);
        open(station("望京站"));
        // With no login, opening the page sends no favourite state query.
        QVERIFY(favouriteRequests(*h, "queryChargeCollectionInfo").isEmpty());
        QVERIFY(d().tap(control));
        QCOMPARE(d().toast(), QStringLiteral("请先登录"));
        // Each control shows the login toast and pushes the login screen, and sends no add request
        // and opens no share sheet.
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        QVERIFY(favouriteRequests(*h, "collectionChargePoint").isEmpty());
        QVERIFY(h->share().contents().isEmpty());
    }

    void stateQueryIsEscapedAndFindsTheIdList()
    {
        // Here the station address has characters that have meaning in a URL and in JSON.
        map = launch(*h, true);
        QJsonObject s = station("望京站");
        // A quote, a backslash, "&", "#", "+", "[" and "]" must reach the backend as written.
        s["stakeAddr"] = QStringLiteral("望京 \"A\\B\" 1&2#3+4 [5]");
        h->backend().enqueue("queryChargeCollectionInfo",
                             BackendFake::json(reply("1", QJsonArray{QJsonObject{{"stationCollectionId", "12"}},
                                                                     QJsonObject{{"stationCollectionId", "15"}}})));
        open(s);
        const auto query = waitFor(*h, "queryChargeCollectionInfo");
        QCOMPARE(query.method, QByteArray("GET"));
        QCOMPARE(query.json, (QJsonObject{{"consNo", "9000138000"}, {"collectionType", "1"},
                                          {"stationSearch", s["stakeAddr"].toString()}}));
        // Escaped as UTF-8, with the URL's own punctuation left standing in the query.
        QVERIFY(query.target.contains("methodName=queryChargeCollectionInfo&jsonString=%7B"));
        QVERIFY(query.target.contains("%E6%9C%9B%E4%BA%AC"));
        QVERIFY(query.target.contains("%5B5%5D"));
        // A raw space, quote, "#" or bracket in the target would break the query, so each must be
        // escaped.
        for (const char raw : { ' ', '"', '#', '[', ']' })
            QVERIFY2(!query.target.contains(raw), query.target.constData());
        QVERIFY(d().waitFor([&] { return star()->imageName(Button::State::Normal) == "shoucang.png"; }));
        // Each id found is followed by a comma, so 12 and 15 give "12,15,". The star shows the
        // favourite image, but the header's own flag stays false because this page added nothing
        // yet.
        QCOMPARE(page()->headerView()->comeshoucang, QStringLiteral("12,15,"));
        QVERIFY(!page()->headerView()->isshoucang);

        // The add is refused, so the star removes the ids it found.
        h->backend().enqueue("collectionChargePoint", BackendFake::json(reply("0")));
        // The cancel reply gives result as the number 1, and that still counts as success here.
        h->backend().enqueue("cancleCollectionInfo", BackendFake::json(reply(1)));
        QVERIFY(d().tap("collectStar"));
        const auto add = waitFor(*h, "collectionChargePoint");
        // The add request carries the login's consNo, the station's coordinates and pile number,
        // and collection type "1".
        QVERIFY2(add.target.contains(
            "jsonString=%7B%22consNo%22:%229000138000%22,%22longitude%22:%22116.48%22,%22latitude%22:%2239.99%22,"
            "%22equipNo%22:%221101000001%22,%22collectionType%22:%221%22%7D"),
                 add.target.constData());
        const auto remove = waitFor(*h, "cancleCollectionInfo");
        // The cancel sends the whole id list from the state query, trailing comma included.
        QVERIFY(remove.target.contains(
            "jsonString=%7B%22stationCollectionId%22:%2212,15,%22,%22consNo%22:%229000138000%22%7D"));
        QVERIFY(d().waitFor([&] { return star()->imageName(Button::State::Normal) == "collect"; }));
        QCOMPARE(d().toast(), QStringLiteral("取消收藏成功"));
    }

    void stateQueryNeedsTheTextOne_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("ids");
        QTest::newRow("number ids") << reply("1", QJsonArray{QJsonObject{{"stationCollectionId", 12}},
                                                              QJsonObject{{"stationCollectionId", 15}}})
                                    << "shoucang.png" << "12,15,";
        // A numeric result 1 is not taken as success for the state query: the star stays empty and
        // no ids are kept.
        QTest::newRow("number result") << reply(1, QJsonArray{QJsonObject{{"stationCollectionId", 12}}}) << "collect"
                                       << "";
        QTest::newRow("refused") << reply("0") << "collect" << "";
    }
    void stateQueryNeedsTheTextOne()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, image);
        QFETCH(QString, ids);
        map = launch(*h, true);
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(answer));
        open(station("望京站"));
        waitFor(*h, "queryChargeCollectionInfo");
        settle(*h);
        QCOMPARE(star()->imageName(Button::State::Normal), image);
        QCOMPARE(page()->headerView()->comeshoucang, ids);
    }

    void addThenRemoveWithTheNewId()
    {
        map = launch(*h, true);
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("0")));
        QJsonObject s = station("望京站");
        // A quote and a backslash in the pile number must come back unchanged after the JSON round
        // trip.
        s["equipNo"] = QStringLiteral("11\"01\\");
        open(s);
        h->backend().enqueue("collectionChargePoint",
                             BackendFake::json(reply(1, QJsonObject{{"stationCollectionId", "40"}})));
        QVERIFY(d().tap("collectStar"));
        QCOMPARE(waitFor(*h, "collectionChargePoint").json.value("equipNo").toString(), QStringLiteral("11\"01\\"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("收藏成功"); }));
        QCOMPARE(star()->imageName(Button::State::Normal), QStringLiteral("shoucang.png"));
        // A successful add stores the new id from the reply and raises the header's favourite
        // flag.
        QCOMPARE(KvSimpleManager::sharedInstance()->CollectId, QStringLiteral("40"));
        QVERIFY(page()->headerView()->isshoucang);
        d().advance(3000);

        h->backend().enqueue("collectionChargePoint", BackendFake::json(reply("0")));
        h->backend().enqueue("cancleCollectionInfo", BackendFake::json(reply("1")));
        QVERIFY(d().tap("collectStar"));
        // The second tap cancels with the id the add returned, followed by a comma.
        QCOMPARE(waitFor(*h, "cancleCollectionInfo").json,
                 (QJsonObject{{"stationCollectionId", "40,"}, {"consNo", "9000138000"}}));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("取消收藏成功"); }));
        QCOMPARE(star()->imageName(Button::State::Normal), QStringLiteral("collect"));
    }

    void failedAddSaysTheServerTimedOut()
    {
        map = launch(*h, true);
        h->backend().enqueue("queryChargeCollectionInfo", BackendFake::json(reply("0")));
        open(station("望京站"));
        // An HTTP 500 with an empty body makes the add fail outright.
        h->backend().enqueue("collectionChargePoint", BackendFake::json(QJsonObject{}, 500));
        QVERIFY(d().tap("collectStar"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("服务器连接超时!"); }));
        QCOMPARE(star()->imageName(Button::State::Normal), QStringLiteral("collect"));
        // A failed add leaves the star empty and sends no cancel.
        QVERIFY(h->backend().requestsFor("cancleCollectionInfo").isEmpty());
    }

    void sharingTheStation()
    {
        map = launch(*h, true);
        QJsonObject s = station("望京站", "3", "2");
        s["stakeAddr"] = "A";
        open(s);
        QVERIFY(d().tap("shareButton"));
        QCOMPARE(h->share().contents().size(), 1);
        // The share text is the address, then the AC count 2 and the DC count 3, then the app
        // link, with no image.
        QCOMPARE(h->share().contents().first().text, QStringLiteral("A 交流慢充桩数量2 直流快充桩数量3 http://a.example/app"));
        QVERIFY(h->share().contents().first().imageName.isEmpty());
        // The share sheet is shown over the details page, and cancelling it leaves that page on
        // top.
        QCOMPARE(h->share().lastOver(), page());
        QVERIFY(h->share().cancel());
        QVERIFY(page());
    }

    void errorReportOpensTheFormWithTheStationsValues()
    {
        map = launch(*h, true);
        open(station("望京站"));
        QVERIFY(d().tap("我要纠错"));
        auto *form = qobject_cast<CorrectionViewController *>(d().topScreen());
        QVERIFY(form);
        QCOMPARE(form->stakeName, QStringLiteral("望京站"));
        // These values come from the fixture's default station, with its 4 AC and 2 DC piles, not
        // from anything this test sets.
        QCOMPARE(form->alternatingNum, QStringLiteral("4"));
        QCOMPARE(form->directNum, QStringLiteral("2"));
        QCOMPARE(form->parkingPlace, QStringLiteral("地下"));
        QCOMPARE(form->parkingFee, QStringLiteral("免费"));
        QCOMPARE(form->openTime, QStringLiteral("00:00-24:00"));
        QCOMPARE(form->stakePointAddr, QStringLiteral("北京市朝阳区望京街10号"));
    }

    void routeButtonOffersTheMapChoice()
    {
        map = launch(*h, false);
        open(station("望京站"));
        QVERIFY(d().tap("路径规划"));
        QCOMPARE(d().alert()->title, QStringLiteral("请选择地图"));
        // Choosing the system map opens one URL whose decoded text holds the station name.
        QVERIFY(d().tapAlertButton("iPhone自带地图导航"));
        QCOMPARE(h->system().urls().size(), 1);
        QVERIFY(QUrl::fromPercentEncoding(h->system().urls().first().toEncoded()).contains(QStringLiteral("望京站")));
        QVERIFY(d().tap("路径规划"));
        QVERIFY(d().tapAlertButton("取消"));
        // Cancelling the choice opens nothing, so the count stays at one.
        QCOMPARE(h->system().urls().size(), 1);
    }

    void theMapCardOpensTheDetails()
    {
        map = launch(*h, false);
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站")}));
        FakeLocationManager *location = nullptr;
        // Picks the location manager owned by the map, the one whose fix sends the station list
        // query.
        for (FakeLocationManager *m : FakeLocationManager::instances())
            if (m->parent() == map)
                location = m;
        QVERIFY(location);
        location->deliverFix({39.99, 116.48});
        QVERIFY(d().waitFor([&] { return map->stations().size() == 1; }));
        d().advance(1000);
        // Selecting the station's annotation brings up its card, and a tap on the card body pushes
        // the details page.
        map->mapView()->selectAnnotation(map->mapView()->annotations().first(), false);
        d().advance(1000);
        QVERIFY(d().tap("stationCardBody"));
        QVERIFY(page());
        QCOMPARE(page()->stakeName, QStringLiteral("望京站"));
        // The page's title is a marquee label holding the station name.
        auto *title = qobject_cast<MarqueeLabel *>(page()->navigationItem()->titleView());
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("望京站"));
    }
};

QTEST_MAIN(TestStationDetails)
#include "tst_stationdetails.moc"
