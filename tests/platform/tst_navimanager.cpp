/*
 * Tests NaviManager route calculation, simulated guidance and the guidance screen against a
 * BackendFake that serves driving-direction JSON. Time comes from a ManualClock. init gives each
 * test a fresh fake and clock, points MapServiceConfig at the fake and makes animations instant;
 * cleanup deletes both. readyRoute serves a three-step reply and waits for the delegate's "ready".
 * Recorder is the delegate of both the manager and the screen: it logs events and records each
 * prompt as "type:text". Guidance tests then move the clock through a Driver and check prompts,
 * step index, remaining distance and arrival.
 */
#include "map/MapServiceConfig.h"
#include "map/MapView.h"
#include "map/NaviManager.h"
#include "map/NaviManagerDelegate.h"
#include "map/NaviViewController.h"
#include "map/NaviViewControllerDelegate.h"
#include "support/BackendFake.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {
// Three steps of about 200, 300 and 100 metres: north, east after a left turn, north after a right turn.
const Coordinate kA { 39.9900, 116.4700 };
// Worked distances: 0.0018° of latitude is about 200 m (kA→kB). 0.003518° of longitude near 40° N
// is about 300 m (kB→kC). 0.0009° of latitude is about 100 m (kC→kD).
const Coordinate kB { 39.9918, 116.4700 };
const Coordinate kC { 39.9918, 116.473518 };
const Coordinate kD { 39.9927, 116.473518 };

// Longitude comes first, then latitude, with six decimals; kA gives "116.470000,39.990000".
// Request parameters and step polylines both use this form.
QString lonLat(const Coordinate &c)
{
    return QString::asprintf("%.6f,%.6f", c.longitude, c.latitude);
}

// Every number in a step is a string, as in the service's JSON. The instruction text is built from
// the road, distance and action, duration is fixed at "30", and the polyline is the two end points
// joined by ';'.
QJsonObject step(
    const QString &road, const QString &action, const QString &distance, const Coordinate &from, const Coordinate &to)
{
    return QJsonObject { { "instruction", "沿" + road + "行驶" + distance + "米" + action }, { "road", road },
        { "distance", distance }, { "duration", "30" }, { "action", action },
        { "polyline", lonLat(from) + ";" + lonLat(to) } };
}

QJsonObject routeReply()
{
    // The last step has an empty action.
    const QJsonArray steps { step("阜通西大街", "左转", "200", kA, kB), step("阜通东大街", "右转", "300", kB, kC),
        step("望京街", "", "100", kC, kD) };
    // The path totals are 600 m and 120 s; 600 m is the sum of the step distances, 200 + 300 +
    // 100.
    const QJsonObject path { { "distance", "600" }, { "duration", "120" }, { "steps", steps } };
    // Status "1" marks success; the failing cases set status "0" or supply no usable path.
    return QJsonObject { { "status", "1" }, { "info", "OK" },
        { "route", QJsonObject { { "paths", QJsonArray { path } } } } };
}

// Answers like the app's map screen: starts guidance as soon as the screen is up.
class Recorder : public QObject, public NaviManagerDelegate, public NaviViewControllerDelegate {
public:
    QStringList log;
    QStringList sounds;
    int locations = 0;
    NaviInfo lastInfo;
    NaviError lastError;
    // When this is false, the test calls startGPSNavi itself, or never starts guidance at all.
    bool startOnPresent = true;
    // Returned from isNaviSoundPlaying. While it is nonzero, promptWaitsWhileSoundPlays shows that
    // prompts are held back.
    int playing = 0;

    void routeReady(NaviManager *) override { log << "ready"; }
    void routeFailed(NaviManager *, const NaviError &e) override
    {
        lastError = e;
        log << "failed";
    }
    void didPresentNaviViewController(NaviManager *m) override
    {
        log << "present";
        // Starting guidance inside the present callback is what puts "started" right after
        // "present" in the log.
        if (startOnPresent)
            m->startGPSNavi();
    }
    void didDismissNaviViewController(NaviManager *) override { log << "dismiss"; }
    void playNaviSound(NaviManager *, const QString &text, int type) override
    {
        sounds << QString::number(type) + ":" + text;
    }
    int isNaviSoundPlaying(NaviManager *) override { return playing; }
    void naviStarted(NaviManager *) override { log << "started"; }
    void arrivedDestination(NaviManager *) override { log << "arrived"; }
    void locationUpdated(NaviManager *, const Coordinate &) override { ++locations; }
    void naviInfoUpdated(NaviManager *, const NaviInfo &info) override { lastInfo = info; }
    void error(NaviManager *, const NaviError &) override { log << "error"; }

    void closeButtonClicked(NaviViewController *) override { log << "close"; }
    void moreButtonClicked(NaviViewController *) override { log << "more"; }
    void turnIndicatorTapped(NaviViewController *) override { log << "turn"; }
};
} // namespace

class TestNaviManager : public QObject {
    Q_OBJECT

    BackendFake *m_fake = nullptr;
    ManualClock *m_clock = nullptr;

    void routeAnswers(const BackendFake::Reply &reply)
    {
        // The reply is captured by value, so it outlives this call, and every request to the path
        // gets the same answer whatever it contains.
        m_fake->route("/v3/direction/driving", [reply](const BackendFake::RecordedRequest &) { return reply; });
    }

    // A manager with a ready route.
    bool readyRoute(NaviManager &manager, Recorder &recorder)
    {
        routeAnswers(BackendFake::json(routeReply()));
        // The delegate is set before the request so that the routeReady callback is recorded.
        manager.setDelegate(&recorder);
        manager.calculateDriveRoute({ kA }, { kD }, {}, 0);
        // The fake answers through the event loop, so this waits in real time, up to 5 s, rather
        // than advancing the manual clock.
        return QTest::qWaitFor([&] { return recorder.log.contains("ready"); }, 5000);
    }

private Q_SLOTS:
    void init()
    {
        m_fake = new BackendFake;
        m_clock = new ManualClock;
        // Installing the manual clock as the scheduler lets tests move guidance time with
        // advance() instead of waiting.
        Scheduler::setInstance(m_clock);
        Animations::setInstant(true);
        MapServiceConfig::setBaseUrl(m_fake->baseUrl().toString());
        MapServiceConfig::setKey("k3y");
    }

    void cleanup()
    {
        delete m_fake;
        delete m_clock;
    }

    void requestCarriesRouteParameters_data()
    {
        QTest::addColumn<QList<Coordinate>>("wayPoints");
        QTest::addColumn<QString>("expectedWayPoints");
        QTest::newRow("direct") << QList<Coordinate> {} << QString();
        QTest::newRow("via two points") << QList<Coordinate> { kB, kC } << (lonLat(kB) + ";" + lonLat(kC));
    }

    void requestCarriesRouteParameters()
    {
        QFETCH(QList<Coordinate>, wayPoints);
        QFETCH(QString, expectedWayPoints);
        routeAnswers(BackendFake::json(routeReply()));
        NaviManager manager;
        QVERIFY(manager.calculateDriveRoute({ kA }, { kD }, wayPoints, 0));
        QVERIFY(m_fake->waitForRequests(1));
        const auto request = m_fake->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/v3/direction/driving"));
        // Origin and destination take the first coordinate of each list, written longitude first.
        QCOMPARE(request.params.value("origin"), QString("116.470000,39.990000"));
        QCOMPARE(request.params.value("destination"), QString("116.473518,39.992700"));
        QCOMPARE(request.params.value("strategy"), QString("0"));
        QCOMPARE(request.params.value("key"), QString("k3y"));
        QCOMPARE(request.params.value("waypoints"), expectedWayPoints);
        // value() returns an empty string whether the key is missing or empty, so contains() is
        // what shows that a direct route sends no waypoints at all.
        QCOMPARE(request.params.contains("waypoints"), !expectedWayPoints.isEmpty());
    }

    void requestNeedsStartAndEnd()
    {
        NaviManager manager;
        // An empty start or end list makes the call return false without sending anything.
        QVERIFY(!manager.calculateDriveRoute({}, { kD }, {}, 0));
        QVERIFY(!manager.calculateDriveRoute({ kA }, {}, {}, 0));
        // The short wait gives any stray request time to reach the fake before the count of zero
        // is checked.
        QTest::qWait(50);
        QCOMPARE(m_fake->requests().size(), 0);
    }

    void readyRouteIsReadable()
    {
        NaviManager manager;
        Recorder recorder;
        QVERIFY(readyRoute(manager, recorder));
        QCOMPARE(recorder.log, QStringList { "ready" });
        const NaviRoute &route = manager.naviRoute();
        // Distance and duration are parsed from the reply's strings into integers, so "600"
        // becomes 600.
        QCOMPARE(route.distance, 600);
        QCOMPARE(route.duration, 120);
        QCOMPARE(route.steps.size(), 3);
        QCOMPARE(route.steps[1].road, QString("阜通东大街"));
        QCOMPARE(route.steps[1].action, QString("右转"));
        QCOMPARE(route.steps[1].distance, 300);
        // Shared corners appear once.
        QCOMPARE(route.polyline, (QList<Coordinate> { kA, kB, kC, kD }));
    }

    void failedRoute_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        // HTTP 500 maps to a Network error with the HTTP status as its code. A status of "0" maps
        // to a Service error with infocode "10001" parsed as 10001. No paths, or a path without
        // steps, maps to NoRoute with code 0.
        QTest::newRow("server error") << 500 << routeReply() << int(NaviError::Network) << 500;
        QTest::newRow("status 0") << 200
                                  << QJsonObject { { "status", "0" }, { "info", "INVALID_USER_KEY" },
                                         { "infocode", "10001" } }
                                  << int(NaviError::Service) << 10001;
        QTest::newRow("no paths") << 200
                                  << QJsonObject { { "status", "1" },
                                         { "route", QJsonObject { { "paths", QJsonArray() } } } }
                                  << int(NaviError::NoRoute) << 0;
        QTest::newRow("path without steps")
            << 200
            << QJsonObject { { "status", "1" },
                   { "route",
                       QJsonObject { { "paths",
                           QJsonArray { QJsonObject { { "distance", "5" }, { "steps", QJsonArray() } } } } } } }
            << int(NaviError::NoRoute) << 0;
    }

    void failedRoute()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(int, kind);
        QFETCH(int, code);
        routeAnswers(BackendFake::json(body, status));
        NaviManager manager;
        Recorder recorder;
        manager.setDelegate(&recorder);
        manager.calculateDriveRoute({ kA }, { kD }, {}, 0);
        QVERIFY(QTest::qWaitFor([&] { return !recorder.log.isEmpty(); }, 5000));
        // A failure produces only "failed", never "ready".
        QCOMPARE(recorder.log, QStringList { "failed" });
        QCOMPARE(int(recorder.lastError.kind), kind);
        QCOMPARE(recorder.lastError.code, code);
        QVERIFY(!manager.hasRoute());
        // After a failure there is no route, and guidance refuses to start.
        QVERIFY(!manager.startGPSNavi());
    }

    void simulatedGuidanceSpeaksEachStepInOrder()
    {
        Window window;
        Driver driver(&window, m_clock);
        NaviManager manager;
        // At 45 m a tick the 600 m route takes 14 ticks. The turns at 200 m and 500 m are first
        // passed on ticks 5 and 12.
        manager.setSimulationSpeed(45); // metres per one-second tick
        Recorder recorder;
        QVERIFY(readyRoute(manager, recorder));
        NaviViewController screen;
        manager.presentNaviViewController(&screen, true);
        QCOMPARE(recorder.log, (QStringList { "ready", "present", "started" }));
        // The first prompt pairs the first step's 200 m and its turn with the road of the step
        // after it.
        QCOMPARE(recorder.sounds, QStringList { "1:前方200米左转，进入阜通东大街" });
        QCOMPARE(screen.instructionText(), QString("左转进入阜通东大街"));

        driver.advance(4000); // 180 m
        QCOMPARE(recorder.sounds.size(), 1);
        // Four one-second ticks give five location updates, one more than the number of ticks.
        QCOMPARE(recorder.locations, 5);
        driver.advance(1000); // 225 m: past the first turn
        QCOMPARE(recorder.sounds.mid(1), (QStringList { "8:叮", "1:前方300米右转，进入望京街" }));
        QCOMPARE(recorder.lastInfo.stepIndex, 1);
        QCOMPARE(screen.instructionText(), QString("右转进入望京街"));
        // 600 − 225 = 375 m remain, which lies between 300 and 400.
        QVERIFY(recorder.lastInfo.routeRemainingDistance < 400 && recorder.lastInfo.routeRemainingDistance > 300);

        // At 540 m the second turn (at 500 m) has been passed. The ding and the last step's prompt
        // follow, but arrival is not yet reported.
        driver.advance(7000); // 540 m
        QCOMPARE(recorder.sounds.mid(3), (QStringList { "8:叮", "1:前方100米到达目的地" }));
        QCOMPARE(screen.instructionText(), QString("到达目的地"));
        QVERIFY(!recorder.log.contains("arrived"));

        // At 630 m the route's 600 m is used up: the end prompt is spoken, "arrived" is logged,
        // guidance stops, and the location ends within 1 m of kD rather than 30 m past it.
        driver.advance(2000); // the end
        QCOMPARE(recorder.sounds.mid(5), QStringList { "1:已到达目的地，本次导航结束" });
        QCOMPARE(recorder.log.last(), QString("arrived"));
        QVERIFY(!manager.isNavigating());
        const Coordinate at = manager.currentLocation();
        QVERIFY(at.distanceTo(kD) < 1.0);

        const int total = recorder.sounds.size();
        // Once arrived, further ticks add no prompts.
        driver.advance(10000);
        QCOMPARE(recorder.sounds.size(), total);
    }

    void stopEndsGuidance()
    {
        Window window;
        Driver driver(&window, m_clock);
        NaviManager manager;
        manager.setSimulationSpeed(45);
        Recorder recorder;
        QVERIFY(readyRoute(manager, recorder));
        QVERIFY(manager.startGPSNavi());
        // At 90 m into the first step, before its turn; after the stop, neither sounds nor
        // location updates continue.
        driver.advance(2000);
        manager.stopNavi();
        const int locations = recorder.locations;
        driver.advance(30000);
        QCOMPARE(recorder.sounds, QStringList { "1:前方200米左转，进入阜通东大街" });
        QCOMPARE(recorder.locations, locations);
        // Reading the guidance aloud on demand fails once guidance has stopped.
        QVERIFY(!manager.readNaviInfoManual());
    }

    void promptWaitsWhileSoundPlays()
    {
        Window window;
        Driver driver(&window, m_clock);
        NaviManager manager;
        manager.setSimulationSpeed(45);
        Recorder recorder;
        QVERIFY(readyRoute(manager, recorder));
        QVERIFY(manager.startGPSNavi());
        recorder.playing = 1;
        // At 5 s the manager is at 225 m, past the first turn; both the ding and the next prompt
        // fall due while the sound plays.
        driver.advance(5000); // the second step begins while a sound plays
        QCOMPARE(recorder.sounds.size(), 1);
        recorder.playing = 0;
        driver.advance(1000);
        // The held guidance comes; the ding that could not play then is not worth saying late.
        QCOMPARE(recorder.sounds.mid(1), QStringList { "1:前方300米右转，进入望京街" });
    }

    void readNaviInfoManualSpeaksCurrentGuidance()
    {
        Window window;
        Driver driver(&window, m_clock);
        NaviManager manager;
        manager.setSimulationSpeed(45);
        Recorder recorder;
        QVERIFY(readyRoute(manager, recorder));
        // Before guidance starts there is nothing to read, and no sound is requested.
        QVERIFY(!manager.readNaviInfoManual());
        QVERIFY(recorder.sounds.isEmpty());
        QVERIFY(manager.startGPSNavi());
        driver.advance(2000); // 90 m of the first 200
        recorder.sounds.clear();
        QVERIFY(manager.readNaviInfoManual());
        // 200 − 90 gives the 110 m said in the prompt.
        QCOMPARE(recorder.sounds, QStringList { "1:前方110米左转，进入阜通东大街" });
    }

    void presentAndDismissReuseTheScreen()
    {
        Window window;
        Driver driver(&window, m_clock);
        // The MapView belongs to a host widget in the window, standing in for the app's own map,
        // and the screen borrows it.
        auto *host = new QWidget(&window);
        auto *appMap = new MapView(host);
        NaviManager manager;
        Recorder recorder;
        recorder.startOnPresent = false;
        QVERIFY(readyRoute(manager, recorder));
        QPointer<NaviViewController> screen = new NaviViewController(appMap);
        screen->setDelegate(&recorder);

        manager.presentNaviViewController(screen, true);
        QCOMPARE(recorder.log.last(), QString("present"));
        QCOMPARE(window.topViewController(), screen.data());
        // While presented, the screen takes the app's map view as its child.
        QCOMPARE(appMap->parentWidget(), screen.data());
        QVERIFY(driver.tap("关闭"));
        QVERIFY(driver.tap("更多"));
        QVERIFY(driver.tap("naviTurnIndicator"));
        QCOMPARE(recorder.log.mid(2), (QStringList { "close", "more", "turn" }));

        manager.dismissNaviViewController(true);
        QCOMPARE(recorder.log.last(), QString("dismiss"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Dismissing hides the screen but does not delete it, even after deferred deletions are
        // flushed, so it can be presented again.
        QVERIFY(screen);
        QVERIFY(!screen->isVisible());
        QVERIFY(!driver.isVisible("关闭"));
        // A second dismiss while nothing is presented does nothing, so "dismiss" is logged only
        // once.
        manager.dismissNaviViewController(true);
        QCOMPARE(recorder.log.count("dismiss"), 1);

        manager.presentNaviViewController(screen, false);
        QCOMPARE(recorder.log.count("present"), 2);
        QVERIFY(driver.isVisible("关闭"));

        // The app's map view outlives the screen that borrowed it.
        QPointer<MapView> map = appMap;
        // Deleting the screen leaves the borrowed map view alive, so the test deletes that view
        // itself.
        delete screen.data();
        QVERIFY(map);
        delete map.data();
    }

    void viewShowMode()
    {
        Window window;
        Driver driver(&window, m_clock);
        NaviManager manager;
        Recorder recorder;
        recorder.startOnPresent = false;
        QVERIFY(readyRoute(manager, recorder));
        NaviViewController screen;
        manager.presentNaviViewController(&screen, false);
        // Mode 0 follows the current position at kFollowZoom; guidance has not started, so the
        // centre is the start point kA.
        QCOMPARE(screen.viewShowMode(), 0);
        QCOMPARE(screen.mapView()->zoomLevel(), NaviViewController::kFollowZoom);
        QVERIFY(screen.mapView()->centerCoordinate().distanceTo(kA) < 1.0);

        // Mode 1 zooms out until every corner of the route projects inside the map view's rect.
        screen.setViewShowMode(1);
        QCOMPARE(screen.viewShowMode(), 1);
        // The whole route fits on screen.
        QVERIFY(screen.mapView()->zoomLevel() < NaviViewController::kFollowZoom);
        for (const Coordinate &c : { kA, kB, kC, kD })
            QVERIFY(screen.mapView()->rect().contains(screen.mapView()->convertCoordinateToPoint(c).toPoint()));

        // An unknown mode such as 7 is ignored and the previous mode, 1, is kept.
        screen.setViewShowMode(7);
        QCOMPARE(screen.viewShowMode(), 1);
        screen.setViewShowMode(0);
        QCOMPARE(screen.viewShowMode(), 0);
        QCOMPARE(screen.mapView()->zoomLevel(), NaviViewController::kFollowZoom);
        manager.dismissNaviViewController(false);
    }
};

QTEST_MAIN(TestNaviManager)
#include "tst_navimanager.moc"
