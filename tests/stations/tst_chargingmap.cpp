/*
 * Drives the charging map screen through AppHarness, using a fake backend, a fake location
 * manager, fake audio players and a manual clock that the driver advances. open() launches twice
 * to reach the tab shell, and firstFix() delivers a location fix answered with two stations. From
 * there most cases act on the screen, queue backend replies per method, and check the recorded
 * requests, pins, cards, alerts and grabbed pixels. Other cases call the record readers,
 * NoticeText and ChargingViewController::imageNameFor directly. The shake cases follow F6 through
 * press, repeat and release by counting vibrations, sound plays and requests, and some send real
 * key events from an X server via xdotool.
 */
#include "app/AppConfig.h"
#include "app/AppDelegate.h"
#include "app/GuideViewController.h"
#include "app/KvSimpleManager.h"
#include "app/TqTools.h"
#include "device/Device.h"
#include "device/Vibration.h"
#include "foundation/Bundle.h"
#include "map/MapAnnotationView.h"
#include "map/MapServiceConfig.h"
#include "map/MapUserLocation.h"
#include "map/MapView.h"
#include "map/NaviManager.h"
#include "map/NaviViewController.h"
#include "stations/ChargingAnnotation.h"
#include "stations/ChargingViewController.h"
#include "stations/MapDataModel.h"
#include "stations/NoticeText.h"
#include "stations/ObjectDetailsView.h"
#include "stations/PolymerizationDataModel.h"
#include "support/AppHarness.h"
#include "support/FakeAudioPlayerFactory.h"
#include "support/FakeLocationManager.h"
#include "ui/ActivityView.h"
#include "ui/InputGate.h"
#include "ui/MarqueeLabel.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/ViewAlpha.h"
#include "ui/Window.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStringEncoder>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <bit>

namespace {
// Station item with latitude and longitude as JSON numbers, and directPile as a number while
// alternatingPile is text. Every load therefore exercises the record reader's conversion to text.
QJsonObject station(const QString &name, double lat, double lon, const QString &isthird = "0",
                    const QString &state = "1")
{
    return QJsonObject{{"stakeName", name}, {"latitude", lat}, {"longitude", lon}, {"isthird", isthird},
                       {"chargeStatus", state}, {"directPile", 2}, {"alternatingPile", "4"},
                       {"stakeAddr", "北京市朝阳区望京街10号"}, {"openingHour", "00:00-24:00"},
                       {"feesStandard", "免费"}, {"parkingPlace", "地下"}, {"chargeServiceFees", ""}};
}
// The keys the window system hands the app, each once: at its first delivery, to the window.
class KeysSeen : public QObject {
public:
    // Installed on the application, the filter sees each event before its receiver does.
    KeysSeen() { QCoreApplication::instance()->installEventFilter(this); }
    // With unmarkedOnly set, events flagged as auto-repeat are left out of the count.
    int count(QEvent::Type type, Qt::Key key, bool unmarkedOnly = false) const
    {
        return int(std::count_if(m_seen.cbegin(), m_seen.cend(),
            [&](const Seen &s) { return s.type == type && s.key == key && !(unmarkedOnly && s.autoRepeat); }));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt hands a key event first to the QWindow and then to the focus widget, so counting only
        // window-type receivers records each event once.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            m_seen.push_back({ event->type(), key->key(), key->isAutoRepeat() });
        }
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }

private:
    struct Seen {
        QEvent::Type type;
        int key;
        bool autoRepeat;
    };
    // Kept in arrival order, and nothing is ever removed from it, so counts only grow.
    QList<Seen> m_seen;
};
// Builds a reply with result 1, with each given content wrapped as an object under "updateContent"
// in data.
BackendFake::Reply notice(const QJsonArray &contents)
{
    QJsonArray data;
    for (const QJsonValue &c : contents)
        data << QJsonObject{{"updateContent", c}};
    return BackendFake::json(QJsonObject{{"result", 1}, {"data", data}});
}
} // namespace

// State the cases share: the harness, the map screen found in it, and the sound log.
class TestChargingMap : public QObject {
    Q_OBJECT
private:
    // A new harness is made in init and destroyed in cleanup, so no app state carries from one
    // case to the next.
    std::unique_ptr<AppHarness> h;
    // Points into the harness's window, so cleanup clears it before the harness goes.
    ChargingViewController *screen = nullptr;
    // From the first sound on: the players stay for the whole program.
    FakeAudioPlayerFactory sounds;
    // Number of plays already reported by shakeSoundsPlayed.
    int soundsSeen = 0;

    // Shake sounds begun since the last call; each has played to its end.
    int shakeSoundsPlayed()
    {
        // Reports only the plays since the last call. With 3 plays logged and 2 already seen, it
        // returns 1 and remembers 3.
        const int played = sounds.log().plays - soundsSeen;
        soundsSeen = sounds.log().plays;
        // The shake sound's player is run to its end here, so a later shake starts from a finished
        // player.
        if (FakeAudioPlayer *player = sounds.player(Bundle::resourcePath("shake_sound_male.mp3")))
            player->finish();
        return played;
    }

    // Several fake location managers can exist at once; the screen's own is the one whose QObject
    // parent is the screen. Returns null until the screen has made one.
    FakeLocationManager *location()
    {
        for (FakeLocationManager *m : FakeLocationManager::instances())
            if (m->parent() == screen)
                return m;
        return nullptr;
    }
    // The tab shell on its second launch, with the map's own requests answered and forgotten.
    void open()
    {
        // The first launch ends on the guide, as openFirstLaunch shows, and the relaunch goes to
        // the tab shell with the map.
        h->launch();
        h->relaunch();
        screen = h->app().window()->findChild<ChargingViewController *>();
        QVERIFY(screen);
        // The map starts location updates once it is shown. The fix itself comes only from
        // firstFix or from the case.
        QVERIFY(location() && location()->isUpdatingLocation());
        // Waits for the map's first request, runs the timers due now, then forgets everything
        // recorded, so a case sees only the requests it causes.
        h->backend().waitForRequests(1);
        h->driver().advance(0);
        h->backend().clear();
    }
    // The first launch: through the guide to the tabs, where the map shows its hint over everything.
    void openFirstLaunch()
    {
        h->launch();
        auto *guide = qobject_cast<GuideViewController *>(h->app().window()->rootViewController());
        QVERIFY(guide);
        // Jumps without animation to the third guide page, the one that holds the enter button.
        guide->scrollView->setCurrentPage(2, false);
        h->driver().tap(h->app().window()->findChild<QWidget *>("guideEnterButton"));
        // The shake hint appears only on a first launch, which is why this path does not relaunch.
        QVERIFY(h->driver().waitFor([&] { return h->driver().isVisible("shakeHint"); }));
    }
    // Returns the latest request for the method, or an empty record if none came in time. The
    // comparisons that follow then fail instead of reading a missing element.
    BackendFake::RecordedRequest waitFor(const QString &method)
    {
        h->driver().waitFor([&] { return !h->backend().requestsFor(method).isEmpty(); });
        const auto list = h->backend().requestsFor(method);
        return list.isEmpty() ? BackendFake::RecordedRequest{} : list.last();
    }
    void firstFix()
    {
        // The reply is queued before the fix so that it is ready when the fix triggers the list
        // request. It carries the two stations that later cases rely on.
        h->backend().enqueue("getStakeList",
                             BackendFake::ok(QJsonArray{station("望京站", 39.99, 116.48), station("酒仙桥站", 39.98, 116.49)}));
        location()->deliverFix({39.99, 116.48});
        waitFor("getStakeList");
        // After both records are in, one second on the manual clock lets the zoom and pin
        // animations finish before the request log is cleared.
        h->driver().waitFor([&] { return screen->stations().size() == 2; });
        h->driver().advance(1000);
        h->backend().clear();
    }

    // Has the X server send keys (xdotool commands) to the window with the keyboard, then a Shift; true once that
    // Shift has reached the app, and with it everything sent before.
    bool sendX11Keys(const QString &commands, const KeysSeen &seen)
    {
        // Counts the Shift releases already seen; success needs one more, from the marker Shift
        // appended to the commands.
        const int shifts = seen.count(QEvent::KeyRelease, Qt::Key_Shift);
        QProcess xdotool;
        // The command line is split on spaces into xdotool's arguments, so each key name or sleep
        // value must be one word.
        xdotool.start(
            QStringLiteral("xdotool"), (commands + QStringLiteral(" key shift")).split(' ', Qt::SkipEmptyParts));
        // Three conditions, checked in order: xdotool has exited, it exited normally with code 0,
        // and the app has seen the new Shift release. Because the server delivers keys in order,
        // seeing the marker means every earlier key has arrived too.
        return h->driver().waitFor([&] { return xdotool.state() == QProcess::NotRunning; })
            && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0
            && h->driver().waitFor([&] { return seen.count(QEvent::KeyRelease, Qt::Key_Shift) > shifts; });
    }

    MarqueeLabel *shownNoticeLine()
    {
        // The label exists only once the notice reply is in, so the wait comes before the lookup;
        // a line that never comes gives null.
        h->driver().waitFor([&] { return screen->findChild<MarqueeLabel *>("noticeLine") != nullptr; });
        return screen->findChild<MarqueeLabel *>("noticeLine");
    }
    QImage shot(const QRect &area) const
    {
        // Converting to RGB32 drops the alpha channel, so grabs compare pixel by pixel whatever
        // format the window uses.
        return h->app().window()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // w is drawn at alpha over what lies below it: each pixel where w itself differs from the ground is the
    // mix of the window grabbed with w hidden and with w at full opacity.
    void checkDrawnAt(QWidget *w, double alpha)
    {
        QVERIFY(w && w->isVisible());
        Window *window = h->app().window();
        // The area is clipped to the window, so a widget reaching past the edge is judged only on
        // its visible part.
        const QRect area = QRect(w->mapTo(window, QPoint(0, 0)), w->size()) & window->rect();
        QVERIFY(!area.isEmpty());
        const QImage shown = shot(area);
        // The same area is grabbed three ways: as shown, with w hidden to get the ground, and with
        // w at full opacity.
        w->hide();
        const QImage below = shot(area);
        w->show();
        ViewAlpha::set(w, 1.0);
        const QImage full = shot(area);
        ViewAlpha::set(w, alpha);
        // Restoring alpha must reproduce the first grab exactly, which shows that hiding, showing
        // and the opacity change leave nothing behind.
        QCOMPARE(shot(area), shown);
        int telling = 0, right = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const QColor b = below.pixelColor(x, y), f = full.pixelColor(x, y), s = shown.pixelColor(x, y);
                // Pixels where w at full opacity is within 60 summed RGB levels of the ground say
                // nothing about blending, so they are skipped.
                if (qAbs(f.red() - b.red()) + qAbs(f.green() - b.green()) + qAbs(f.blue() - b.blue()) < 60)
                    continue;
                ++telling;
                // Gives the expected blended value. At alpha 0.7, a red of 255 over a ground of 0
                // gives 178.5, and the shown pixel must be within 4 of it on every channel.
                const auto mix = [alpha](int own, int ground) { return alpha * own + (1 - alpha) * ground; };
                if (qAbs(s.red() - mix(f.red(), b.red())) <= 4 && qAbs(s.green() - mix(f.green(), b.green())) <= 4
                    && qAbs(s.blue() - mix(f.blue(), b.blue())) <= 4)
                    ++right;
            }
        }
        // At least 20 telling pixels are needed, so a nearly invisible widget cannot pass. Then 95
        // % of them must blend correctly, for example 38 of 40.
        QVERIFY2(telling >= 20, qPrintable(QString::number(telling)));
        QVERIFY2(right >= telling * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(right).arg(telling)));
    }

private Q_SLOTS:
    // Device and Vibration keep state outside the harness, so they are reset here along with the
    // harness rebuild; device model, screen mode and counts start fresh.
    void init()
    {
        h = std::make_unique<AppHarness>();
        Device::reset();
        Vibration::reset();
    }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    void recordFields_data()
    {
        // Every field comes out as text, whatever its JSON kind.
        QTest::addColumn<QJsonValue>("item");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("directPile");
        QTest::addColumn<QString>("stakeName");
        QTest::newRow("mixed kinds") << QJsonValue(QJsonObject{{"latitude", 39.9}, {"longitude", "116.4"}, {"directPile", 2}})
                                     << "39.9" << "116.4" << "2" << "";
        QTest::newRow("null name") << QJsonValue(QJsonObject{{"stakeName", QJsonValue::Null}}) << "" << "" << "" << "";
        // A large integral double is written without an exponent or a fraction, and true becomes
        // "1".
        QTest::newRow("big number") << QJsonValue(QJsonObject{{"directPile", 13800000000.0}, {"stakeName", true}})
                                    << "" << "" << "13800000000" << "1";
        // A value that is not an object gives a record with every field empty.
        QTest::newRow("not an object") << QJsonValue("x") << "" << "" << "" << "";
    }
    void recordFields()
    {
        QFETCH(QJsonValue, item);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, directPile);
        QFETCH(QString, stakeName);
        const MapDataModel m = MapDataModel::initMapDataWithDictionary(item);
        QCOMPARE(m.latitude, latitude);
        QCOMPARE(m.longitude, longitude);
        QCOMPARE(m.directPile, directPile);
        QCOMPARE(m.stakeName, stakeName);
        // equipNo is absent from every row, and it comes out empty but not null. measureModel and
        // distance stay null.
        QVERIFY(!m.equipNo.isNull() && m.equipNo.isEmpty());
        QVERIFY(m.measureModel.isNull() && m.distance.isNull());
        const auto c = PolymerizationDataModel::initPolymerizationDataWithDictionary(item);
        QCOMPARE(c.latitude, latitude);
        ChargingAnnotation pin(m);
        QCOMPARE(pin.coordinate().latitude, m.latitude.toDouble());
    }

    // A pin reads its coordinate as QString::toDouble does, to the last bit, whatever the text.
    void pinCoordinates_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : { "39.917735", "-116.397057", "0", "-0", "007.50", "39.", ".5", "1e5", " 39.9", "39.9 ",
                 "+1", "abc", "", "-", "179.99999999999999999999", "123456789012345678901234567890",
                 "0.1000000000000000055511151231257827", "1.2.3", "١٢" })
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void pinCoordinates()
    {
        QFETCH(QString, text);
        MapDataModel m;
        m.latitude = text;
        m.longitude = text;
        const ChargingAnnotation pin(m);
        // bit_cast compares the raw bits, so "-0" must give -0.0, where == would also accept 0.0.
        QCOMPARE(std::bit_cast<quint64>(pin.coordinate().latitude), std::bit_cast<quint64>(text.toDouble()));
        QCOMPARE(std::bit_cast<quint64>(pin.coordinate().longitude), std::bit_cast<quint64>(text.toDouble()));
    }

    void pinImages_data()
    {
        QTest::addColumn<QString>("isthird");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("image");
        // The image name depends on isthird and the charge state. Combinations outside the table
        // fall back to zeblixian, as the last three rows show.
        QTest::newRow("0/0") << "0" << "0" << "zeblixian";
        QTest::newRow("1/1") << "1" << "1" << "ke0";
        QTest::newRow("0/2") << "0" << "2" << "buke0";
        QTest::newRow("2/0") << "2" << "0" << "wailixian";
        QTest::newRow("2/1") << "2" << "1" << "ke2";
        QTest::newRow("3/2") << "3" << "2" << "buke2";
        QTest::newRow("5/1") << "5" << "1" << "zeblixian";
        QTest::newRow("0/3 unknown") << "0" << "3" << "zeblixian";
        QTest::newRow("2/9 unknown") << "2" << "9" << "zeblixian";
    }
    void pinImages()
    {
        QFETCH(QString, isthird);
        QFETCH(QString, state);
        QFETCH(QString, image);
        QCOMPARE(ChargingViewController::imageNameFor(isthird, state), image);
    }

    void firstFixAsksForStationsAroundIt()
    {
        open();
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站", 39.99, 116.48, "2", "1")}));
        location()->deliverFix({39.99, 116.48});
        const auto req = waitFor("getStakeList");
        // Coordinates are sent as text with six decimals. radius and measureModel are sent empty,
        // and the first page of 50 is requested.
        QCOMPARE(req.json, (QJsonObject{{"latitude", "39.990000"}, {"longitude", "116.480000"}, {"radius", ""},
                                        {"page", "1"}, {"pageSize", "50"}, {"measureModel", ""}, {"reqtype", "02"}}));
        QVERIFY(h->driver().waitFor([&] { return screen->mapView()->annotations().size() == 1; }));
        h->driver().advance(1000);
        // After the first fix the map zooms to 16, and the user's latitude is kept as text in the
        // shared TqTools instance.
        QCOMPARE(screen->mapView()->zoomLevel(), 16.0);
        QCOMPARE(TqTools::shanreQueltInstance()->user_lat, QStringLiteral("39.990000"));
        MapAnnotation *pin = screen->mapView()->annotations().first();
        QCOMPARE(pin->title(), QStringLiteral("望京站"));
        // A later fix moves nothing.
        h->backend().clear();
        // Only the first fix loads stations and sets myLocation; later fixes change neither.
        location()->deliverFix({39.5, 116.1});
        h->driver().advance(1000);
        QCOMPARE(h->backend().requestsFor("getStakeList").size(), 0);
        QCOMPARE(screen->myLocation(), (Coordinate{39.99, 116.48}));
    }

    void fallbackOnOtherDevicesAndOnFailure()
    {
        // With this device model set, the real fix is not used: the request carries a fixed
        // fallback latitude instead of 39.99.
        Device::setModel("iPod touch");
        open();
        location()->deliverFix({39.99, 116.48});
        QCOMPARE(waitFor("getStakeList").json.value("latitude").toString(), QStringLiteral("39.917735"));
        h->backend().clear();
        Device::reset();
        // A location error also falls back. The fixed coordinate is sent, and the user's address
        // and city area are filled with fixed texts.
        location()->deliverError(LocationManager::LocationUnknown);
        const auto req = waitFor("getStakeList");
        QCOMPARE(req.json.value("longitude").toString(), QStringLiteral("116.397057"));
        QCOMPARE(TqTools::shanreQueltInstance()->user_Address, QStringLiteral("故宫博物院"));
        QCOMPARE(TqTools::shanreQueltInstance()->user_CityArea, QStringLiteral("北京东城区"));
    }

    void refusedStationListShowsItsMessage()
    {
        open();
        firstFix();
        // A result of "0" is a refusal. Its message becomes the alert's title with a single
        // button, and the two stations already loaded stay.
        h->backend().enqueue("getStakeList", BackendFake::json(QJsonObject{{"result", "0"}, {"message", "X"}}));
        screen->backMyLocationClick();
        QVERIFY(h->driver().waitFor([&] { return h->driver().alert().has_value(); }));
        QCOMPARE(h->driver().alert()->title, QStringLiteral("X"));
        QCOMPARE(h->driver().alert()->buttons, QStringList{"确定"});
        QCOMPARE(screen->stations().size(), 2);
    }

    // Items that are not objects make no records and no pins; a reply replaces the pins, each with its image,
    // and a new pin still selects with its callout.
    void replyReplacesPins()
    {
        open();
        firstFix();
        MapView *map = screen->mapView();
        MapAnnotation *first = nullptr;
        for (MapAnnotation *a : map->annotations())
            if (a->title() == QStringLiteral("望京站"))
                first = a;
        QVERIFY(first);
        // Centring on the pin brings it on screen before its annotation view is asked for and
        // clicked.
        map->setCenterCoordinate(first->coordinate(), false);
        h->driver().advance(0);
        MapAnnotationView *firstView = map->viewForAnnotation(first);
        QVERIFY(firstView);
        QCOMPARE(firstView->imageName(), QStringLiteral("ke0"));
        QTest::mouseClick(map, Qt::LeftButton, {}, map->frameForAnnotationView(firstView).center().toPoint());
        QCOMPARE(map->selectedAnnotations(), QList<MapAnnotation *>{first});
        // Guards the old pin so its deletion can be seen once the new reply has replaced the pins.
        QPointer<MapAnnotation> gone = first;

        // Of the seven items only the two objects make records. The number, text, null, nested
        // array and true are skipped.
        h->backend().enqueue("getStakeList",
                             BackendFake::ok(QJsonArray{1, "x", QJsonValue::Null, QJsonArray{2},
                                                        station("酒仙桥站", 39.98, 116.49, "2", "1"), true,
                                                        station("新站", 39.985, 116.485, "2", "2")}));
        screen->backMyLocationClick();
        // The loading cover being gone and the old pin being deleted together mark the reply as
        // fully applied.
        QVERIFY(h->driver().waitFor([&] { return !ActivityView::current() && gone.isNull(); }));
        QCOMPARE(screen->stations().size(), 2);
        QStringList titles;
        for (MapAnnotation *a : map->annotations()) {
            titles << a->title();
            QVERIFY(a->coordinate().latitude > 39);
        }
        QCOMPARE(titles, (QStringList{"酒仙桥站", "新站"}));
        // Replacing the pins clears the selection.
        QVERIFY(map->selectedAnnotations().isEmpty());

        // Both new stations have isthird 2, one in state 1 and one in state 2.
        const QString images[] = {"ke2", "buke2"};
        for (int i = 0; i < 2; ++i) {
            MapAnnotation *pin = map->annotations().at(i);
            map->setCenterCoordinate(pin->coordinate(), false);
            h->driver().advance(0);
            MapAnnotationView *view = map->viewForAnnotation(pin);
            QVERIFY(view);
            QCOMPARE(view->annotation(), pin);
            QCOMPARE(view->imageName(), images[i]);
            QVERIFY(view->canShowCallout());
        }
        MapAnnotation *last = map->annotations().last();
        QTest::mouseClick(map, Qt::LeftButton, {}, map->frameForAnnotationView(map->viewForAnnotation(last)).center().toPoint());
        QCOMPARE(map->selectedAnnotations(), QList<MapAnnotation *>{last});
        // Selecting a new pin fills the station card, which shows the address with a space on each
        // side.
        QCOMPARE(screen->stakeDetailsView()->stakeAddrLab->text(), QStringLiteral(" 北京市朝阳区望京街10号 "));
    }

    // The station list is read straight from the reply's bytes; what the screen shows must be what reading the
    // reply as JSON gives: the text rule for every field, the same refusals and the same messages.
    void stationListFromBytes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alertTitle");
        QTest::addColumn<QString>("alertMessage");
        QTest::addColumn<QStringList>("records");
        // The fields the rows below look at, in the order stationListFromBytes lists them.
        const auto fields = [](QStringList given) {
            // Pads the list to the 13 fields read back below and joins them with '|'. A full row
            // then compares as one string, and rows that give only names are told apart by having
            // no '|'.
            while (given.size() < 13)
                given << QString();
            return given.join(u'|');
        };

        // Numbers lose a trailing .0 and their exponent: 12.0 gives "12", 1.5e3 gives "1500" and
        // -0 gives "0". Booleans become "1" and "0", while null, objects and arrays become empty.
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, yet it is kept digit for
        // digit. A repeated key takes its last value.
        QTest::newRow("numbers, null, Booleans, nested, items that are not objects")
            << QByteArray(
                   R"({"result":"1","message":"成功","data":[5,"x",null,[{"stakeName":"在数组里"}],)"
                   R"({"stakeName":"甲站","latitude":39.99,"longitude":"116.48","directPile":3,"stakeTotal":12.0,)"
                   R"("isGs":true,"isuse":false,"stationCollectionId":null,"equipNo":9007199254740993,)"
                   R"("parkingPlace":{"a":1},"feesStandard":[1],"maxOutPower":1.5e3,"isthird":-0,"x":{"y":[]}},)"
                   R"({"stakeName":"乙站","stakeName":"乙站二","latitude":"39.98","longitude":116.49}]})")
            << ""
            << ""
            << QStringList { fields({ "甲站", "39.99", "116.48", "3", "12", "1", "0", "", "9007199254740993", "", "",
                                 "1500", "0" }),
                   fields({ "乙站二", "39.98", "116.49" }) };
        // A numeric result of 1 is accepted like the text "1".
        QTest::newRow("result a number 1 counts") << QByteArray(R"({"result":1,"data":[{"stakeName":"丙站"}]})") << ""
                                                  << "" << QStringList { fields({ "丙站" }) };
        // A refusal shows its message as the title even when the message is a number.
        QTest::newRow("refused, message a number") << QByteArray(R"({"result":"0","message":5,"data":[{}]})") << "5"
                                                   << "" << QStringList { "望京站", "酒仙桥站" };
        QTest::newRow("refused, result false")
            << QByteArray(R"({"result":false,"message":"不对","data":[{}]})") << "不对"
            << "" << QStringList { "望京站", "酒仙桥站" };
        // Not UTF-8: the reply is refused as before, the stations shown stay.
        QTest::newRow("GB 18030 text") << QByteArray(QStringEncoder("GB18030").encode(
            QStringLiteral(R"({"result":"1","message":"成功","data":[{"stakeName":"望京站"}]})")))
                                       << ""
                                       << "服务器连接超时" << QStringList { "望京站", "酒仙桥站" };
        // A number outside the double range fails the whole reply. The alert carries only its
        // fixed message text, and the stations from firstFix stay.
        QTest::newRow("a number out of range") << QByteArray(R"({"result":"1","data":[{"latitude":1e-400}]})") << ""
                                               << "服务器连接超时" << QStringList { "望京站", "酒仙桥站" };
        // A top-level array, a second object after the first, a syntax error under an unread key,
        // and a trailing comma each fail the whole reply in the same way.
        QTest::newRow("a list, not an object") << QByteArray(R"([{"stakeName":"丁站"}])") << ""
                                               << "服务器连接超时" << QStringList { "望京站", "酒仙桥站" };
        QTest::newRow("a second object after the first")
            << QByteArray(R"({"result":"1","data":[{"stakeName":"甲站"}]}{"result":"1"})") << ""
            << "服务器连接超时" << QStringList { "望京站", "酒仙桥站" };
        QTest::newRow("a malformed value under a key no one reads")
            << QByteArray(R"({"result":"1","x":{"y":[1,,2]},"data":[{"stakeName":"甲站"}]})") << ""
            << "服务器连接超时" << QStringList { "望京站", "酒仙桥站" };
        QTest::newRow("a trailing comma in the list")
            << QByteArray(R"({"result":"1","data":[{"stakeName":"甲站"},]})") << ""
            << "服务器连接超时" << QStringList { "望京站", "酒仙桥站" };
        // A repeated data key uses its last list. The empty object in that list still makes a
        // record, with an empty name.
        QTest::newRow("data given twice, the last counts")
            << QByteArray(R"({"result":"1","data":[{"stakeName":"甲站"}],"data":[{"stakeName":"乙站"},{}]})") << ""
            << "" << QStringList { "乙站", "" };
        // Keys are compared after their escapes are decoded, so the escaped spelling still names
        // stakeName.
        QTest::newRow("an escaped key") << QByteArray(R"({"result":"1","data":[{"stake\u004eame":"戊站"}]})") << ""
                                        << "" << QStringList { "戊站" };
        // 300 levels of nesting under an unread key do not fail the reply.
        QTest::newRow("deep nesting under a key no one reads")
            << QByteArray(R"({"result":"1","x":)" + QByteArray(300, '[') + QByteArray(300, ']')
                   + R"(,"data":[{"stakeName":"己站"}]})")
            << "" << "" << QStringList { "己站" };
        // What Qt's reader takes and simdjson refuses is read as Qt reads it.
        QTest::newRow("byte order mark, lone surrogate, control character")
            << QByteArray("\xEF\xBB\xBF{\"result\":\"1\",\"data\":[{\"stakeName\":\"A\\ud800\x01\",\"latitude\":0.0}]}")
            << ""
            << "" << QStringList { fields({ QStringLiteral("A") + QChar(0xD800) + QChar(1), "0" }) };
    }
    void stationListFromBytes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, alertTitle);
        QFETCH(QString, alertMessage);
        QFETCH(QStringList, records);
        open();
        firstFix();
        // A raw body bypasses the JSON helpers, so the bytes reach the reader exactly as the row
        // wrote them.
        BackendFake::Reply reply;
        reply.body = body;
        h->backend().enqueue("getStakeList", reply);
        screen->backMyLocationClick();
        QVERIFY(h->driver().waitFor([&] { return !h->backend().requestsFor("getStakeList").isEmpty(); }));
        QVERIFY(h->driver().waitFor([&] { return !ActivityView::current(); }));
        h->driver().advance(0);
        const auto alert = h->driver().alert();
        // An alert is expected exactly when the row gives a title or a message.
        QCOMPARE(alert.has_value(), !alertTitle.isEmpty() || !alertMessage.isEmpty());
        if (alert) {
            QCOMPARE(alert->title, alertTitle);
            QCOMPARE(alert->message, alertMessage);
        }
        QStringList shown;
        for (const MapDataModel &m : screen->stations()) {
            // Rows containing '|' compare all 13 fields; the others compare only the station
            // names.
            if (records.first().contains(u'|'))
                shown << QStringList { m.stakeName, m.latitude, m.longitude, m.directPile, m.stakeTotal, m.isGs,
                    m.isuse, m.stationCollectionId, m.equipNo, m.parkingPlace, m.feesStandard, m.maxOutPower,
                    m.isthird }
                             .join(u'|');
            else
                shown << m.stakeName;
        }
        QCOMPARE(shown, records);
        // Each record shown must have its own pin.
        QCOMPARE(screen->mapView()->annotations().size(), records.size());
    }

    void recordsFromAList()
    {
        // The null, the number, the text and the empty array are skipped, which leaves the two
        // station objects.
        const QJsonArray list{QJsonValue::Null, station("A", 39.9, 116.4), 3, "B", QJsonArray{}, station("C", 1, 2)};
        const QList<MapDataModel> records = MapDataModel::initMapDataWithArray(list);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].stakeName, QStringLiteral("A"));
        QCOMPARE(records[0].latitude, QStringLiteral("39.9"));
        QCOMPARE(records[0].directPile, QStringLiteral("2"));
        QVERIFY(!records[0].equipNo.isNull() && records[0].equipNo.isEmpty());
        QCOMPARE(records[1].stakeName, QStringLiteral("C"));
        // Recurring texts are shared, not copied.
        QVERIFY(records[0].openingHour.isSharedWith(records[1].openingHour));
        // A value that is not an array gives no records.
        QVERIFY(MapDataModel::initMapDataWithArray(QJsonValue("x")).isEmpty());
    }

    void regionRuleByZoom()
    {
        open();
        firstFix();
        h->backend().enqueue("devPointCluster",
                             BackendFake::ok(QJsonArray{QJsonObject{{"itemCount", 12}, {"latitude", 39.9}, {"longitude", 116.4}}}));
        // Zooming out to 11 switches from the station list request to the cluster request.
        screen->mapView()->setZoomLevel(11, false);
        const auto cluster = waitFor("devPointCluster");
        // The zoom level is sent as text with six decimals. pointOne is sent as
        // "latitude,longitude", each part with six decimals.
        QCOMPARE(cluster.json.value("hierarchy").toString(), QStringLiteral("11.000000"));
        QVERIFY(QRegularExpression("^\\d+\\.\\d{6},\\d+\\.\\d{6}$").match(cluster.json.value("pointOne").toString()).hasMatch());
        QVERIFY(h->driver().waitFor([&] { return screen->clusters().size() == 1; }));
        MapAnnotation *pin = screen->mapView()->annotations().first();
        screen->mapView()->setCenterCoordinate(pin->coordinate(), false);
        h->driver().advance(0);
        // The cluster's view may not exist; when it does, it shows the cluster's item count and
        // its own image.
        if (MapAnnotationView *view = screen->mapView()->viewForAnnotation(pin)) {
            QCOMPARE(view->labelText(), QStringLiteral("12"));
            QCOMPARE(view->imageName(), QStringLiteral("My_polymerization1"));
        }
        h->backend().clear();
        // Back at zoom 14 the station list is requested again, around the user's position of
        // 39.990000 rather than the map centre.
        screen->mapView()->setZoomLevel(14, false);
        const auto list = waitFor("getStakeList");
        QCOMPARE(list.json.value("latitude").toString(), QStringLiteral("39.990000"));
        h->driver().advance(0);
        h->backend().clear();
        const Coordinate c = screen->mapView()->centerCoordinate();
        // Panning at this zoom requests nothing: after the timers due now and 50 ms of real time,
        // no request has been recorded.
        screen->mapView()->setCenterCoordinate({c.latitude, c.longitude + 0.05}, false);
        h->driver().advance(0);
        QTest::qWait(50);
        QCOMPARE(h->backend().requests().size(), 0);
    }

    void filterByZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("hierarchy");
        // The row number indexes the filter titles below. Rows 1 and 2 send measureModel "02" and
        // "01", and row 3, for idle piles, sends chargeStatus "2".
        QTest::newRow("14 idle") << 14.0 << 3 << "getFilterStationList" << "";
        QTest::newRow("14 dc") << 14.0 << 1 << "getFilterStationList" << "";
        QTest::newRow("10 idle") << 10.0 << 3 << "devPointCluster" << "10.000000";
        // The map stops at 3: asking for 2 leaves it at 3, where the filter still asks for clusters.
        QTest::newRow("2 held at 3, ac") << 2.0 << 2 << "devPointCluster" << "3.000000";
    }
    void filterByZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, row);
        QFETCH(QString, method);
        QFETCH(QString, hierarchy);
        open();
        firstFix();
        // With consNo cleared, the filter request carries the anonymous consNo from AppConfig.
        KvSimpleManager::sharedInstance()->consNo.clear();
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{station("望京站", 39.99, 116.48)}));
        screen->backMyLocationClick(); // keeps region changes from loading meanwhile
        // The loading cover takes every tap until the list is back.
        QVERIFY(h->driver().waitFor([&] { return !ActivityView::current() && screen->stations().size() == 1; }));
        QVERIFY(!h->driver().alert());
        h->driver().advance(1000);
        screen->mapView()->setZoomLevel(zoom, false);
        // The map clamps the zoom at 3 from below, so asking for 2 leaves it at 3.
        QCOMPARE(screen->mapView()->zoomLevel(), qMax(zoom, 3.0));
        h->driver().advance(0);
        h->backend().clear();
        // Opens the filter list from its "全部" button; 300 ms lets it animate in.
        QVERIFY(h->driver().tap("全部"));
        h->driver().advance(300);
        auto *table = screen->findChild<TableView *>();
        QVERIFY(table && table->isVisible());
        const QString titles[] = {"全部", "直流桩", "交流桩", "空闲桩"};
        QVERIFY(h->driver().tap(titles[row]));
        h->driver().advance(300);
        // Choosing a row hides the list, and the chosen title then shows on the button.
        QVERIFY(!table->isVisible());
        QVERIFY(h->driver().isVisible(titles[row]));
        const auto req = waitFor(method);
        QCOMPARE(req.methodName, method);
        const QString model = row == 1 ? QStringLiteral("02") : row == 2 ? QStringLiteral("01") : QString("");
        QCOMPARE(req.json.value("measureModel").toString(), model);
        // At zoom 14 the filter uses the station filter method, with consNo, chargeStatus and
        // reqtype. At lower zooms it uses the cluster method, which carries the zoom as hierarchy
        // and sends no chargeStatus.
        if (method == "getFilterStationList") {
            QCOMPARE(req.json.value("consNo").toString(), AppConfig::anonymousConsNo());
            QCOMPARE(req.json.value("chargeStatus").toString(), row == 3 ? QStringLiteral("2") : QString(""));
            QCOMPARE(req.json.value("reqtype").toString(), QStringLiteral("02"));
        } else {
            QCOMPARE(req.json.value("hierarchy").toString(), hierarchy);
            QVERIFY(!req.json.contains("chargeStatus"));
        }
    }

    void stationCardTexts()
    {
        open();
        firstFix();
        QJsonObject s = station("望京站", 39.99, 116.48);
        // With directPile 0 and alternatingPile 4, the slow mark sits at x 8 and the fast mark at
        // x 116, and the counts read 4 and 0.
        s["directPile"] = "0";
        s["alternatingPile"] = "4";
        const MapDataModel m = MapDataModel::initMapDataWithDictionary(s);
        ObjectDetailsView *card = screen->stakeDetailsView();
        card->objectDetailsWithModelData(m, "1.2Km");
        QCOMPARE(card->markSlowLab->x(), 8);
        QCOMPARE(card->markFastLab->x(), 116);
        QCOMPARE(card->stakeSlowLab->text(), QStringLiteral("4个"));
        QCOMPARE(card->stakeFastLab->text(), QStringLiteral("0个"));
        // An empty chargeServiceFees shows a fixed price text. The other card lines put a label
        // before the field.
        QCOMPARE(card->stakePriceLab->text(), QStringLiteral("充电服务费(含电费): 充电桩实时费用"));
        QCOMPARE(card->parkLab->text(), QStringLiteral("停车场: 免费"));
        QCOMPARE(card->timeLab->text(), QStringLiteral("开放时间: 00:00-24:00"));
        QCOMPARE(card->stakeAddrLab->text(), QStringLiteral(" 北京市朝阳区望京街10号 "));
        s["alternatingPile"] = "0";
        card->objectDetailsWithModelData(MapDataModel::initMapDataWithDictionary(s), "1.2Km");
        // With both pile counts at 0, both marks are hidden.
        QVERIFY(card->markSlowLab->isHidden() && card->markFastLab->isHidden());
        s["stakeAddr"] = QString(40, QChar(u'路'));
        // In this screen mode the address is cut to 27 characters after the leading space, and the
        // trailing space is dropped.
        Device::setScreenMode(QSize(750, 1334));
        card->objectDetailsWithModelData(MapDataModel::initMapDataWithDictionary(s), "");
        QCOMPARE(card->stakeAddrLab->text(), QStringLiteral(" ") + QString(27, QChar(u'路')));
        // An emoji the cut would halve goes whole.
        s["stakeAddr"] = QString(26, QChar(u'路')) + "😀";
        // 26 characters plus the emoji's two UTF-16 units make 28, and a cut at 27 would split the
        // pair. The emoji is therefore dropped and 26 characters remain.
        card->objectDetailsWithModelData(MapDataModel::initMapDataWithDictionary(s), "");
        QCOMPARE(card->stakeAddrLab->text(), QStringLiteral(" ") + QString(26, QChar(u'路')));
        // So does a flag, never half of it.
        s["stakeAddr"] = QString(25, QChar(u'路')) + "🇨🇳";
        // A flag is two regional indicators, four units in all, so 25 + 4 = 29. A cut at 27 would
        // keep one indicator, so both are dropped and 25 characters remain.
        card->objectDetailsWithModelData(MapDataModel::initMapDataWithDictionary(s), "");
        QCOMPARE(card->stakeAddrLab->text(), QStringLiteral(" ") + QString(25, QChar(u'路')));
    }

    void noticeLineText_data()
    {
        QTest::addColumn<QJsonArray>("contents");
        QTest::addColumn<QString>("shown");
        // The shown text always starts with two spaces.
        QTest::newRow("line break goes") << QJsonArray{"第一行\n第二行"} << "  第一行第二行";
        // CRLF and the line separator U+2028 are removed, just like a plain newline.
        QTest::newRow("every kind of break goes") << QJsonArray{"a\r\nb\u2028c"} << "  abc";
        QTest::newRow("slash and backslash stay") << QJsonArray{"目录C:\\充电/站"} << "  目录C:\\充电/站";
        QTest::newRow("tab stays") << QJsonArray{"甲\t乙"} << "  甲\t乙";
        QTest::newRow("quotes go") << QJsonArray{"请\"注意\""} << "  请注意";
        // Characters from the trim set stay when they are inside the text.
        QTest::newRow("trim set inside stays") << QJsonArray{"(维护)#1"} << "  (维护)#1";
    }
    void noticeLineText()
    {
        QFETCH(QJsonArray, contents);
        QFETCH(QString, shown);
        h->backend().setDefault("querySeverUpdateInfo", notice(contents));
        open();
        MarqueeLabel *line = shownNoticeLine();
        QVERIFY(line);
        QCOMPARE(line->text(), shown);
    }

    // What the writer never makes but a JSON text may hold.
    void noticeEscapes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("shown");
        // As the JSON writer lays a notice out: one string a line between the brackets.
        const auto pretty = [](const QString &literal) { return "[\n  \"" + literal + "\"\n]"; };
        QTest::newRow("unicode escape") << pretty("caf\\u00e9") << "  café";
        QTest::newRow("surrogate pair") << pretty("\\ud83d\\ude00") << "  " + QString::fromUtf8("😀");
        // An escape that is too short or unknown is kept as written, backslash included.
        QTest::newRow("short unicode escape stays") << pretty("\\u12") << "  \\u12";
        QTest::newRow("unknown escape stays") << pretty("\\q") << "  \\q";
        QTest::newRow("escaped quote goes") << pretty("say \\\"hi\\\"") << "  say hi";
        // Text made only of the trim set leaves nothing, not even the two leading spaces.
        QTest::newRow("only trim set") << "[]{}" << "";
    }
    void noticeEscapes()
    {
        QFETCH(QString, json);
        QFETCH(QString, shown);
        QCOMPARE(NoticeText::shownText(json), shown);
    }

    void longNoticeIsShownWhole()
    {
        // The notice has 100000 characters. The label holds all of them plus the two leading
        // spaces, 100002 in all, and it scrolls.
        h->backend().setDefault("querySeverUpdateInfo", notice(QJsonArray{QString(100000, QChar(u'告'))}));
        open();
        MarqueeLabel *line = shownNoticeLine();
        QVERIFY(line);
        QCOMPARE(line->text().size(), 100002);
        QVERIFY(line->isScrolling());
    }

    void noticeLineAndLegendAreSeeThrough()
    {
        h->backend().setDefault("querySeverUpdateInfo", notice(QJsonArray{"今日部分充电站维护"}));
        open();
        QVERIFY(shownNoticeLine());
        // Over the map, the notice line is drawn at 0.7 and the legend at 0.9.
        checkDrawnAt(shownNoticeLine(), 0.7);
        checkDrawnAt(screen->findChild<QWidget *>("legend"), 0.9);
    }

    void filterIsSeeThrough()
    {
        open();
        // The filter list has to be open so that both it and the filter button can be grabbed at
        // 0.7.
        QVERIFY(h->driver().tap("全部"));
        h->driver().advance(300);
        auto *list = screen->findChild<TableView *>();
        QVERIFY(list && list->isVisible());
        checkDrawnAt(list, 0.7);
        checkDrawnAt(screen->findChild<QWidget *>("filterButton"), 0.7);
    }

    void hintWindowIsSeeThrough()
    {
        openFirstLaunch();
        // The first-launch hint is drawn at 0.85.
        checkDrawnAt(h->driver().find("shakeHint"), 0.85);
    }

    // The first-launch hint goes at the keyboard too: Tab to its close button, then Space or Return; or Escape.
    void hintWindowAnswersTheKeyboard_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("Tab, Space") << QStringList { "Tab", "Space" };
        QTest::newRow("Shift+Tab, Return") << QStringList { "Shift+Tab", "Return" };
        QTest::newRow("Escape") << QStringList { "Esc" };
    }
    void hintWindowAnswersTheKeyboard()
    {
        QFETCH(QStringList, keys);
        openFirstLaunch();
        // After the keys the hint is gone, and it no longer holds the window's input gate.
        QVERIFY(h->driver().pressKeys(keys));
        QVERIFY(!h->driver().isVisible("shakeHint"));
        QCOMPARE(h->app().window()->inputGate()->owner(), nullptr);
    }

    void calloutStaysInsideTheMap_data()
    {
        QTest::addColumn<QPoint>("at");
        // Points near the right, left and top edges, where a callout centred on the dot would
        // spill over.
        QTest::newRow("right edge") << QPoint(Window::kWidth - 12, 300);
        QTest::newRow("left edge") << QPoint(12, 300);
        QTest::newRow("top edge") << QPoint(180, 20);
    }
    void calloutStaysInsideTheMap()
    {
        QFETCH(QPoint, at);
        open();
        firstFix();
        // A long address set before the fix gives the callout a wide title.
        TqTools::shanreQueltInstance()->user_Address = QStringLiteral("北京市朝阳区望京街道阜通东大街六号院望京SOHO塔三");
        location()->deliverFix({39.99, 116.48});
        h->driver().advance(0);
        MapView *map = screen->mapView();
        QVERIFY(map->userLocation()->title().startsWith(QStringLiteral("当前位置: ")));
        // Move the map until the user's dot sits at the point, then tap the dot.
        const QPointF dot = map->convertCoordinateToPoint(map->userLocation()->coordinate());
        const QPointF centre(map->width() / 2.0, map->height() / 2.0);
        // Moving the centre by dot − at shifts the dot onto at. With the dot at (180, 300) and at
        // (12, 300), the new centre lies 168 points right of the old one, which moves the dot 168
        // points left.
        map->setCenterCoordinate(map->convertPointToCoordinate(centre + (dot - QPointF(at))), false);
        h->driver().advance(0);
        MapAnnotationView *view = map->viewForAnnotation(map->userLocation());
        QVERIFY(view);
        const QPointF tap = map->frameForAnnotationView(view).center();
        // The click goes through the window handle, as a real tap would, at the centre of the
        // dot's frame mapped into window coordinates.
        QTest::mouseClick(h->app().window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          map->mapTo(h->app().window(), tap.toPoint()));
        h->driver().advance(0);
        QCOMPARE(map->selectedAnnotations(), QList<MapAnnotation *>{map->userLocation()});
        const QRectF callout = map->calloutRect(view);
        QVERIFY(!callout.isEmpty());
        // The callout must lie wholly inside the map's own rectangle.
        QVERIFY2(QRectF(map->rect()).contains(callout),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(callout.x()).arg(callout.y()).arg(callout.width()).arg(callout.height())));
    }

    // A refused station list shows the server's message as the alert's title, whatever its size.
    void longServerMessageKeepsTheButton_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("600 characters") << 600;
        // 20 × 1024 × 1024 = 20971520 characters.
        QTest::newRow("20 MB") << 20 * 1024 * 1024;
    }
    void longServerMessageKeepsTheButton()
    {
        QFETCH(int, length);
        open();
        firstFix();
        // The seven-character phrase is repeated length / 7 + 1 times and then cut to exactly
        // length. For 600 that is 86 copies, 602 characters, cut to 600.
        const QString message = QStringLiteral("服务暂不可用，").repeated(length / 7 + 1).left(length);
        h->backend().enqueue("getStakeList", BackendFake::json(QJsonObject{{"result", "0"}, {"message", message}}));
        screen->backMyLocationClick();
        // Allows up to 30 s for the alert, time enough for the 20 MB message.
        QVERIFY(h->driver().waitFor([&] { return h->driver().alert().has_value(); }, 30000));
        QCOMPARE(h->driver().alert()->title.size(), qsizetype(length));
        QWidget *ok = h->driver().find("确定");
        QVERIFY(ok);
        // Whatever the title's length, the OK button stays fully inside the window and still
        // closes the alert.
        QVERIFY(h->app().window()->rect().contains(QRect(ok->mapTo(h->app().window(), QPoint(0, 0)), ok->size())));
        QVERIFY(h->driver().tapAlertButton("确定"));
        QCOMPARE(h->driver().alertCount(), 0);
    }

    // Without a map program the route page opens in the browser (tst_mapchoice: when nothing opens).
    void systemMapFallsBackToTheRoutePage()
    {
        open();
        firstFix();
        // The system refuses geo links, so no map program opens.
        h->system().setAnswer(QStringLiteral("geo"), false);
        MapAnnotation *pin = screen->mapView()->annotations().first();
        screen->mapView()->selectAnnotation(pin, false);
        h->driver().advance(1000);
        QVERIFY(h->driver().tap("stationCardNavigation"));
        QVERIFY(h->driver().waitFor([&] { return h->driver().alert().has_value(); }));
        QVERIFY(h->driver().tapAlertButton("iPhone自带地图导航"));
        const QList<QUrl> urls = h->system().urls();
        // Two URLs were asked for: first the refused geo link, then the route page.
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls.first().scheme(), QStringLiteral("geo"));
        const QUrl page = urls.last();
        QVERIFY2(page.toString().startsWith(MapServiceConfig::routePageUrl() + '?'), qPrintable(page.toString()));
        const QUrlQuery query(page);
        // The destination is sent as longitude, latitude and name, with six-decimal coordinates.
        // No start point is sent, the mode is car, and no toast appears.
        QCOMPARE(query.queryItemValue("to", QUrl::FullyDecoded), QStringLiteral("116.480000,39.990000,望京站"));
        QCOMPARE(query.queryItemValue("mode"), QStringLiteral("car"));
        QVERIFY(!query.hasQueryItem("from"));
        QCOMPARE(h->driver().toast(), QString());
    }

    void shakeFindsAStationOnTheClock()
    {
        open();
        firstFix();
        QJsonObject found = station("酒仙桥站", 39.98, 116.49);
        h->backend().enqueue("getStakeInfoBySharkItOff", BackendFake::ok(found));
        QVERIFY(h->driver().tap("shakeButton"));
        // Tapping the shake button vibrates with a system sound, shows the shake picture and hides
        // the button.
        QCOMPARE(Vibration::lastSoundId(), 4095);
        QVERIFY(screen->shakePicture()->isVisible());
        QVERIFY(!h->driver().isVisible("shakeButton"));
        // On the manual clock the picture is still up at 1999 ms, and at 3999 ms there is no
        // request yet. At 4000 ms the picture goes and the request is sent.
        h->driver().advance(1999);
        QVERIFY(screen->shakePicture()->isVisible());
        h->driver().advance(1);
        h->driver().advance(1999);
        QCOMPARE(h->backend().requestsFor("getStakeInfoBySharkItOff").size(), 0);
        h->driver().advance(1);
        QVERIFY(!screen->shakePicture()->isVisible());
        const auto req = waitFor("getStakeInfoBySharkItOff");
        // The request carries the user's position with six decimals. The card then rises to its
        // resting height and shows the found station's address.
        QCOMPARE(req.json, (QJsonObject{{"latitude", "39.990000"}, {"longitude", "116.480000"}}));
        QVERIFY(h->driver().waitFor([&] { return screen->stakeDetailsView()->y() == Window::kHeight - 64 - 156 - 23 - 30; }));
        QCOMPARE(screen->stakeDetailsView()->stakeAddrLab->text(), QStringLiteral(" 北京市朝阳区望京街10号 "));
    }

    // F6 away from the map: on the mine tab, on a page pushed over the map, in a focused field, or released there
    // after going down on the map.
    void shakeActsOnlyOnTheVisibleMap_data()
    {
        QTest::addColumn<QStringList>("away");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("heldFromTheMap");
        QTest::newRow("mine tab") << QStringList { "我的" } << "查找" << false;
        QTest::newRow("login page on the mine tab") << QStringList { "我的", "我的钱包" } << "查找" << false;
        QTest::newRow("nearby list over the map") << QStringList { "My_list" } << "Nav_back" << false;
        QTest::newRow("search page over the map, its field focused")
            << QStringList { "My_search" } << "Nav_back" << false;
        QTest::newRow("held from the map to the mine tab") << QStringList { "我的" } << "查找" << true;
    }
    void shakeActsOnlyOnTheVisibleMap()
    {
        QFETCH(QStringList, away);
        QFETCH(QString, back);
        QFETCH(bool, heldFromTheMap);
        open();
        // Stations for the nearby list, so that no alert stands over it.
        h->backend().setDefault("getStakeList", BackendFake::ok(QJsonArray { station("望京站", 39.99, 116.48) }));
        // Marks the sound plays so far as seen, so later calls report only this case's plays.
        shakeSoundsPlayed();
        Driver &d = h->driver();
        const QString method = QStringLiteral("getStakeInfoBySharkItOff");
        // In the held rows, F6 goes down on the map and comes up only after the screen has been
        // left.
        if (heldFromTheMap)
            QTest::keyPress(d.window(), Qt::Key_F6);
        for (const QString &step : away)
            QVERIFY(d.tap(step));
        // The steps must have put another screen on top of the map.
        QVERIFY(d.topScreen() != screen);
        if (heldFromTheMap)
            QTest::keyRelease(d.window(), Qt::Key_F6);
        else
            d.pressKey(Qt::Key_F6);
        d.advance(4000);
        // Pressed away from the map, F6 does nothing. Held from the map, it gives its vibration
        // and sound. Either way, no request comes within 500 ms.
        QCOMPARE(Vibration::count(), heldFromTheMap ? 1 : 0);
        QCOMPARE(shakeSoundsPlayed(), heldFromTheMap ? 1 : 0);
        QVERIFY(!d.waitFor([&] { return !h->backend().requestsFor(method).isEmpty(); }, 500));

        // Back on the map, one F6 press shakes: one more vibration, one sound, and after 4000 ms
        // exactly one request.
        QVERIFY(d.tap(back));
        QCOMPARE(d.topScreen(), screen);
        QVERIFY(!screen->shakePicture()->isVisible());
        QVERIFY(d.isVisible("shakeButton"));
        d.pressKey(Qt::Key_F6);
        QCOMPARE(Vibration::count(), heldFromTheMap ? 2 : 1);
        QCOMPARE(shakeSoundsPlayed(), 1);
        d.advance(4000);
        QVERIFY(d.waitFor([&] { return !h->backend().requestsFor(method).isEmpty(); }));
        QCOMPARE(h->backend().requestsFor(method).size(), 1);
    }

    // The one request of a shake, once the card it fills has come up.
    int shakeRequestsOnceTheCardIsUp()
    {
        // Returns 0 if the card never reaches its resting height, so the caller's count fails
        // instead of waiting on.
        const bool up = h->driver().waitFor(
            [&] { return screen->stakeDetailsView()->y() == Window::kHeight - 64 - 156 - 23 - 30; });
        return up ? int(h->backend().requestsFor("getStakeInfoBySharkItOff").size()) : 0;
    }

    // F6 held on the map is one shake however the repeats come: after the repeat delay a release and a press at
    // each repeat interval, marked as repeats or not (X11 marks only some), the press at once or a little late.
    void heldShakeKeyIsOneShake_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("pressLagMs");
        QTest::newRow("tap") << 0 << false << 0;
        QTest::newRow("1 s, repeats marked") << 1000 << true << 0;
        QTest::newRow("1 s, repeats unmarked") << 1000 << false << 0;
        QTest::newRow("2 s, repeats unmarked, each press late") << 2000 << false << 20;
    }
    void heldShakeKeyIsOneShake()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, marked);
        QFETCH(int, pressLagMs);
        // X11's defaults: the first repeat after 660 ms, then 25 a second.
        constexpr int repeatDelay = 660, repeatInterval = 40;
        open();
        firstFix();
        h->backend().enqueue("getStakeInfoBySharkItOff", BackendFake::ok(station("酒仙桥站", 39.98, 116.49)));
        shakeSoundsPlayed();
        Driver &d = h->driver();
        d.keyDown(Qt::Key_F6);
        int held = 0;
        // Replays the X11 repeats on the manual clock. For a 1000 ms hold the releases fall at
        // 660, 700, … 980 ms, nine pairs in all. held includes the last lag, so with a 20 ms lag
        // each step advances 20 ms less and the releases stay on the 40 ms grid.
        for (int repeat = repeatDelay; repeat <= holdMs; repeat += repeatInterval) {
            d.advance(repeat - held);
            d.keyUp(Qt::Key_F6, marked);
            d.advance(pressLagMs);
            d.keyDown(Qt::Key_F6, marked);
            held = repeat + pressLagMs;
        }
        // Waits out the rest of the hold. With a lag the presses can run past holdMs: at 2000 ms
        // the last repeat is at 1980 and held reaches 2000, so the wait is floored at 0.
        d.advance(std::max(0, holdMs - held));
        // During the hold there is one shake picture, one vibration and one sound, however many
        // release and press pairs came.
        QVERIFY(screen->shakePicture()->isVisible());
        QCOMPARE(Vibration::count(), 1);
        QCOMPARE(shakeSoundsPlayed(), 1);
        d.keyUp(Qt::Key_F6);
        d.advance(4000);
        // After the release and 4000 ms the single request comes, with no second vibration or
        // sound.
        QCOMPARE(shakeRequestsOnceTheCardIsUp(), 1);
        QVERIFY(!screen->shakePicture()->isVisible());
        QCOMPARE(Vibration::count(), 1);
        QCOMPARE(shakeSoundsPlayed(), 0);
    }

    // Under an alert or the map-choice sheet F6 shakes nothing on the map below: no request, no vibration, the map
    // stays where it was; and a hold begun on the map ends without a shake when an alert comes up during it.
    void shakeKeyUnderAnOverlayShakesNothing_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<bool>("heldBefore");
        QTest::newRow("alert") << "alert" << false;
        QTest::newRow("map choice") << "sheet" << false;
        QTest::newRow("alert arriving during the hold") << "alert" << true;
    }
    void shakeKeyUnderAnOverlayShakesNothing()
    {
        QFETCH(QString, overlay);
        QFETCH(bool, heldBefore);
        open();
        firstFix();
        h->backend().setDefault("getStakeInfoBySharkItOff", BackendFake::ok(station("酒仙桥站", 39.98, 116.49)));
        Driver &d = h->driver();
        if (overlay == "alert") {
            BackendFake::Reply refused = BackendFake::json(QJsonObject{{"result", "0"}, {"message", "服务暂不可用"}});
            // In the held row the refusal is delayed 300 ms, so F6 goes down on the map before the
            // alert appears.
            refused.delayMs = heldBefore ? 300 : 0;
            h->backend().enqueue("getStakeList", refused);
            QVERIFY(d.tap("backToMe"));
        } else {
            // The other overlay: selecting a pin and tapping its navigation button brings up the
            // map choice, which the wait below sees as an alert.
            screen->mapView()->selectAnnotation(screen->mapView()->annotations().first(), false);
            d.advance(1000);
            QVERIFY(d.tap("stationCardNavigation"));
        }
        if (heldBefore) {
            d.keyDown(Qt::Key_F6);
            QVERIFY(screen->shakePicture()->isVisible());
            // The press on the map has already vibrated; resetting here leaves the count for
            // anything that happens after the alert.
            Vibration::reset();
        }
        QVERIFY(d.waitFor([&] { return d.alert().has_value(); }));
        d.advance(1000);
        const Coordinate centre = screen->mapView()->centerCoordinate();
        if (!heldBefore)
            d.keyDown(Qt::Key_F6);
        d.advance(1000);
        d.keyUp(Qt::Key_F6);
        d.advance(4000);
        // The overlay stays and the picture is gone. Nothing shook: no vibration, no request, and
        // the map centre is unchanged.
        QVERIFY(d.alert().has_value());
        QVERIFY(!screen->shakePicture()->isVisible());
        QCOMPARE(Vibration::count(), 0);
        QCOMPARE(h->backend().requestsFor("getStakeInfoBySharkItOff").size(), 0);
        QCOMPARE(screen->mapView()->centerCoordinate(), centre);
    }

    // The same with key events from a real X server: F6 on the map lifted and pressed again by the test (xdotool)
    // 10 ms later, five times, releases Qt leaves unmarked; or held down while the server repeats it.
    void heldShakeKeyFromTheXServerIsOneShake_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("unmarkedReleases"); // at least
        // Five release-and-press pairs 10 ms apart, then the final release; the row expects at
        // least 6 unmarked releases.
        QTest::newRow("quick re-presses, unmarked") << "keydown F6 sleep 0.3"
                + QStringLiteral(" keyup F6 sleep 0.01 keydown F6 sleep 0.04").repeated(5)
                + " keyup F6" << 6;
        // F6 is held for one second and left to the server's own autorepeat.
        QTest::newRow("the server's autorepeat") << "keydown F6 sleep 1 keyup F6" << 1;
    }
    void heldShakeKeyFromTheXServerIsOneShake()
    {
        // The case needs real X key events, so it runs only on the xcb platform.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the key events of an X server; this runs under Xvfb");
        QFETCH(QString, keys);
        QFETCH(int, unmarkedReleases);
        open();
        firstFix();
        h->backend().enqueue("getStakeInfoBySharkItOff", BackendFake::ok(station("酒仙桥站", 39.98, 116.49)));
        KeysSeen seen;
        // An empty command list sends only the marker Shift, and its arrival shows the window has
        // the X keyboard.
        QVERIFY2(sendX11Keys(QString(), seen), "the window does not have the X keyboard");
        QVERIFY(sendX11Keys(keys, seen));
        // F6 went down more than once, and Qt left at least the row's releases unmarked.
        QVERIFY(seen.count(QEvent::KeyPress, Qt::Key_F6) > 1);
        // Counts the F6 releases not flagged as auto-repeat and checks them against the row's
        // minimum.
        QVERIFY(seen.count(QEvent::KeyRelease, Qt::Key_F6, true) >= unmarkedReleases);
        h->driver().advance(4000);
        QCOMPARE(shakeRequestsOnceTheCardIsUp(), 1);
        QVERIFY(!screen->shakePicture()->isVisible());
        QCOMPARE(Vibration::count(), 1);
    }

    // A window that loses the keyboard during the hold never hears the release: the hold ends there.
    void heldShakeKeyEndsWhenAnotherWindowTakesTheKeyboard()
    {
        open();
        firstFix();
        h->backend().enqueue("getStakeInfoBySharkItOff", BackendFake::ok(station("酒仙桥站", 39.98, 116.49)));
        Driver &d = h->driver();
        d.keyDown(Qt::Key_F6);
        QVERIFY(screen->shakePicture()->isVisible());
        QWidget other;
        other.show();
        // Another window taking focus ends the hold at once: the shake picture goes before any
        // release arrives.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!screen->shakePicture()->isVisible());
        // The release goes to the other window. The screen still makes its one request after 4000
        // ms, with one vibration.
        QTest::keyRelease(&other, Qt::Key_F6);
        d.advance(4000);
        QCOMPARE(shakeRequestsOnceTheCardIsUp(), 1);
        QCOMPARE(Vibration::count(), 1);
    }

    void shakeReplyWithoutAStationChangesNothing()
    {
        open();
        firstFix();
        // A result of "0" with data that is not a station leaves the card and the map centre where
        // they were.
        h->backend().enqueue("getStakeInfoBySharkItOff", BackendFake::json(QJsonObject{{"result", "0"}, {"data", "x"}}));
        const Coordinate centre = screen->mapView()->centerCoordinate();
        h->driver().tap("shakeButton");
        const int cardTop = screen->stakeDetailsView()->y();
        h->driver().advance(4000);
        waitFor("getStakeInfoBySharkItOff");
        h->driver().advance(1000);
        QCOMPARE(screen->stakeDetailsView()->y(), cardTop);
        QCOMPARE(screen->mapView()->centerCoordinate(), centre);
    }

    void noticeLine_data()
    {
        QTest::addColumn<QJsonArray>("data");
        // Each notice's text gets two leading spaces, and the texts are joined with a comma: "
        // A/1,  B".
        QTest::newRow("texts") << QJsonArray{QJsonObject{{"updateContent", "A/1"}}, QJsonObject{{"updateContent", "B"}}};
        // Only the texts found make the line.
        QTest::newRow("with other items")
            << QJsonArray{1, QJsonObject{{"updateContent", "A/1"}}, QJsonValue::Null, "x", QJsonArray{},
                          QJsonObject{{"updateContent", QJsonValue::Null}}, QJsonObject{{"updateContent", "B"}}};
    }
    void noticeLine()
    {
        QFETCH(QJsonArray, data);
        h->backend().setDefault("querySeverUpdateInfo", BackendFake::json(QJsonObject{{"result", 1}, {"data", data}}));
        open();
        auto *line = screen->findChild<MarqueeLabel *>("noticeLine");
        QVERIFY(h->driver().waitFor([&] { return screen->findChild<MarqueeLabel *>("noticeLine"); }));
        line = screen->findChild<MarqueeLabel *>("noticeLine");
        QCOMPARE(line->text(), QStringLiteral("  A/1,  B"));
        const auto req = h->backend().requestsFor("querySeverUpdateInfo");
        // The notice request sends no jsonString, or an empty one.
        QVERIFY(req.isEmpty() || req.last().params.value("jsonString").isEmpty());
    }

    void navigationSpeaksClosesAndRebuilds()
    {
        open();
        firstFix();
        // The driving route reply holds one path of two 200 m steps, each with its own polyline.
        h->backend().route("/v3/direction/driving", [](const BackendFake::RecordedRequest &) {
            return BackendFake::json(QJsonObject{
                {"status", "1"},
                {"route", QJsonObject{{"paths", QJsonArray{QJsonObject{
                              {"distance", "400"}, {"duration", "60"},
                              {"steps", QJsonArray{QJsonObject{{"instruction", "向东行驶200米左转"}, {"road", "望京街"},
                                                               {"distance", "200"}, {"duration", "30"},
                                                               {"action", "左转"},
                                                               {"polyline", "116.48,39.99;116.482,39.99"}},
                                                   QJsonObject{{"instruction", "向北行驶200米到达终点"},
                                                               {"road", "阜通东大街"}, {"distance", "200"},
                                                               {"duration", "30"}, {"action", ""},
                                                               {"polyline", "116.482,39.99;116.482,39.992"}}}}}}}}}});
        });
        // Without a stored user latitude, routing refuses and shows a toast.
        TqTools::shanreQueltInstance()->user_lat.clear();
        QVERIFY(!ChargingViewController::calculateRouteTo({39.98, 116.49}));
        QVERIFY(!h->driver().toast().isEmpty());
        TqTools::shanreQueltInstance()->user_lat = "39.990000";
        // With a latitude stored, routing starts navigation, the navigation view controller
        // appears, and the back-to-me button hides.
        QVERIFY(ChargingViewController::calculateRouteTo({39.992, 116.482}));
        QVERIFY(h->driver().waitFor([&] { return screen->naviViewController() && screen->naviManager()->isNavigating(); }));
        QVERIFY(!h->driver().isVisible("backToMe"));
        auto *delegate = static_cast<NaviManagerDelegate *>(screen);
        h->speech().clear();
        // The ding sound is not spoken; both guidance texts are spoken, in order.
        delegate->playNaviSound(screen->naviManager(), "叮", NaviManager::kDingSound);
        delegate->playNaviSound(screen->naviManager(), "前方左转", NaviManager::kGuidanceSound);
        delegate->playNaviSound(screen->naviManager(), "到达终点", NaviManager::kGuidanceSound);
        QCOMPARE(h->speech().received(), (QStringList{"前方左转", "到达终点"}));

        auto *naviDelegate = static_cast<NaviViewControllerDelegate *>(screen);
        // The more button toggles the view mode between 1 and 0.
        naviDelegate->moreButtonClicked(screen->naviViewController());
        QCOMPARE(screen->naviViewController()->viewShowMode(), 1);
        naviDelegate->moreButtonClicked(screen->naviViewController());
        QCOMPARE(screen->naviViewController()->viewShowMode(), 0);

        // Closing asks for confirmation, and cancelling keeps navigation running.
        naviDelegate->closeButtonClicked(screen->naviViewController());
        QCOMPARE(h->driver().alert()->message, QStringLiteral("确定要关闭导航吗?"));
        QVERIFY(h->driver().tapAlertButton("取消"));
        QVERIFY(screen->naviManager()->isNavigating());
        naviDelegate->closeButtonClicked(screen->naviViewController());
        h->backend().clear();
        QVERIFY(h->driver().tapAlertButton("确定"));
        // After confirming, navigation is still running at 199 ms and has stopped by 1200 ms.
        // Speech is stopped, the map view returns to the screen at zoom 16, and back-to-me shows
        // again. The station list is then requested around the user.
        h->driver().advance(199);
        QVERIFY(screen->naviManager()->isNavigating());
        h->driver().advance(1);
        h->driver().advance(1000);
        QVERIFY(!screen->naviManager()->isNavigating());
        QVERIFY(h->speech().stopCount() >= 1);
        QVERIFY(h->driver().isVisible("backToMe"));
        QCOMPARE(screen->mapView()->parentWidget(), screen);
        QCOMPARE(screen->mapView()->zoomLevel(), 16.0);
        QCOMPARE(waitFor("getStakeList").json.value("latitude").toString(), QStringLiteral("39.990000"));
    }

    void versionCheck_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web address") << "https://example.com/ampora" << true;
        // After the alert a web address is opened, while a link with another scheme is not.
        QTest::newRow("other scheme") << "file:///etc/passwd" << false;
    }
    void versionCheck()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        open();
        h->backend().enqueue("UpdateVersion", BackendFake::json(QJsonObject{
            {"result", "1"}, {"message", "发现新版本"}, {"appVersionUrl", url}}));
        screen->versionChecking();
        const auto r = waitFor("UpdateVersion");
        // The request sends version number "1" and app code "01".
        QCOMPARE(r.json.value("appVersionNum").toString(), QStringLiteral("1"));
        QCOMPARE(r.json.value("appNameCode").toString(), QStringLiteral("01"));
        QVERIFY(h->driver().waitFor([&] { return h->driver().alert().has_value(); }));
        QCOMPARE(h->driver().alert()->message, QStringLiteral("发现新版本"));
        QVERIFY(h->driver().tapAlertButton("确定"));
        QCOMPARE(h->system().urls().size(), opened ? 1 : 0);

        // A result of "0" shows its message as the alert's title instead.
        h->backend().enqueue("UpdateVersion", BackendFake::json(QJsonObject{{"result", "0"}, {"message", "已是最新版本"}}));
        screen->versionChecking();
        QVERIFY(h->driver().waitFor([&] { return h->driver().alert().has_value(); }));
        QCOMPARE(h->driver().alert()->title, QStringLiteral("已是最新版本"));
    }
};

QTEST_MAIN(TestChargingMap)
#include "tst_chargingmap.moc"
