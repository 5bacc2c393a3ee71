/*
 * Widget tests for MapView: projection between screen points and coordinates, zoom clamping,
 * delegate notifications for drags, wheel zoom and programmatic moves, annotation ownership, view
 * reuse, visibility, selection, and tile loading from a local HTTP server. Recorder is the
 * delegate. It logs each callback as a short string, so tests compare whole call sequences, and it
 * builds annotation views keyed by subtitle. Each test calls shownMap() to get a fresh, exposed
 * 375×667 map. init() makes animations instant unless a test turns them back on and drives time
 * with a ManualClock.
 */
#include "map/MapAnnotation.h"
#include "map/MapAnnotationView.h"
#include "map/MapUserLocation.h"
#include "map/MapView.h"
#include "map/MapViewDelegate.h"
#include "support/ManualClock.h"
#include "ui/Animations.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// Gives every view a known 20×20 size, against which the click points in clickSelection are
// chosen.
QPixmap squareImage()
{
    QPixmap pm(20, 20);
    pm.fill(Qt::darkGreen);
    return pm;
}

// Logs what the map tells it; makes 20×20 views, reused by the identifier kept in the subtitle.
class Recorder : public MapViewDelegate {
public:
    QStringList log;
    int made = 0;

    void regionWillChange(MapView *, bool animated) override { log << QStringLiteral("will:%1").arg(animated); }
    void regionDidChange(MapView *, bool animated) override { log << QStringLiteral("did:%1").arg(animated); }
    MapAnnotationView *viewForAnnotation(MapView *map, MapAnnotation *annotation) override
    {
        // Returning no view for the user location leaves the map to draw it itself.
        if (annotation == map->userLocation())
            return nullptr;
        // The subtitle serves as the reuse identifier, and annotations without one share the
        // "station" queue.
        const QString id = annotation->subtitle().isEmpty() ? QStringLiteral("station") : annotation->subtitle();
        MapAnnotationView *view = map->dequeueReusableAnnotationView(id);
        if (!view) {
            view = new MapAnnotationView(annotation, id);
            view->setImage(squareImage());
            // made counts only newly built views, so tests can tell reuse apart from creation.
            ++made;
        }
        // This is set on every call so that a reused view does not keep the enabled state of its
        // previous annotation.
        view->setEnabled(annotation->title() != QLatin1String("disabled"));
        return view;
    }
    void didSelectAnnotationView(MapView *, MapAnnotationView *view) override
    {
        log << QStringLiteral("select:") + view->annotation()->title();
    }
    void didDeselectAnnotationView(MapView *, MapAnnotationView *view) override
    {
        log << QStringLiteral("deselect:") + view->annotation()->title();
    }
    void didUpdateUserLocation(MapView *, const Coordinate &) override { log << QStringLiteral("location"); }
};

// filter matches substrings, so this keeps both select: and deselect: entries and drops region and
// location entries.
QStringList selections(const QStringList &log)
{
    return log.filter(QStringLiteral("select:"));
}

void sendWheel(MapView &map, QPointF at, int delta)
{
    // A delta of 120 is one wheel notch. sendEvent delivers the event synchronously, before the
    // function returns.
    QWheelEvent event(
        at, map.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &event);
}
} // namespace

class TestMapView : public QObject {
    Q_OBJECT

    std::unique_ptr<MapView> m_map;
    // m_delegate is a plain member that init() resets by assignment, so each test starts with an
    // empty log and made at 0.
    Recorder m_delegate;

    // Replaces any earlier map, so a second call in one test works on a new map. The delegate is
    // set after the first setCenter, so that setup move is not logged.
    MapView &shownMap()
    {
        m_map = std::make_unique<MapView>();
        m_map->resize(375, 667);
        m_map->setCenter({ 31.23, 121.47 }, 14, false);
        m_map->setDelegate(&m_delegate);
        m_map->show();
        // Sizes, hit tests and grab() depend on a shown widget, so the whole run aborts if the
        // window is never exposed.
        if (!QTest::qWaitForWindowExposed(m_map.get()))
            qFatal("map window not exposed");
        return *m_map;
    }

    MapAnnotation *addAt(QPointF point, const QString &title, const QString &identifier = {})
    {
        // Placing by screen point keeps test positions independent of the center and zoom. These
        // annotations have no other owner, so the map deletes them after removal.
        auto *a = new MapAnnotation(m_map->convertPointToCoordinate(point), title, identifier);
        m_map->addAnnotation(a);
        return a;
    }

private Q_SLOTS:
    void init()
    {
        // Instant animations let animated moves finish inside the call, so most tests need no
        // clock.
        Animations::setInstant(true);
        m_delegate = Recorder();
    }

    void cleanup()
    {
        m_map.reset();
        // The map is destroyed before the next test, so no window or annotation outlives the test
        // that made it.
        Animations::setInstant(false);
    }

    void pointCoordinateRoundTrip_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // The rows cover both hemispheres, the lowest and highest zoom levels, and a fractional
        // zoom.
        QTest::newRow("zoom 3 at the equator") << 3.0 << 0.0 << 0.0;
        QTest::newRow("zoom 10.5 Beijing") << 10.5 << 39.9087 << 116.3975;
        QTest::newRow("zoom 19 Shenzhen") << 19.0 << 22.5431 << 114.0579;
        QTest::newRow("zoom 14 southern") << 14.0 << -33.8688 << 151.2093;
    }

    void pointCoordinateRoundTrip()
    {
        QFETCH(double, zoom);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        MapView &map = shownMap();
        map.setCenter({ latitude, longitude }, zoom, false);
        QCOMPARE(map.zoomLevel(), zoom);
        const QPointF middle(map.width() / 2.0, map.height() / 2.0);
        // The requested center must land at the widget's exact middle, within 1e-6 px.
        QVERIFY((map.convertCoordinateToPoint({ latitude, longitude }) - middle).manhattanLength() < 1e-6);

        // Corners and interior points must survive the trip point → coordinate → point with less
        // than 1e-6 px of error.
        for (const QPointF p : { QPointF(0, 0), QPointF(375, 667), QPointF(12.5, 600), QPointF(300, 40) }) {
            const QPointF back = map.convertCoordinateToPoint(map.convertPointToCoordinate(p));
            QVERIFY2(
                (back - p).manhattanLength() < 1e-6, qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
        }
        // One tile width east is 360° / 2^zoom of longitude; up is north.
        const Coordinate east = map.convertPointToCoordinate(middle + QPointF(256, 0));
        // 256 px is one tile, spanning 360 / 2^zoom degrees: 45° at zoom 3, and about 0.249° at
        // zoom 10.5.
        QVERIFY(qAbs(east.longitude - (longitude + 360.0 / std::exp2(zoom))) < 1e-9);
        QVERIFY(qAbs(east.latitude - latitude) < 1e-9);
        // Screen y grows downward, so a point above the middle has a larger latitude.
        QVERIFY(map.convertPointToCoordinate(middle - QPointF(0, 100)).latitude > latitude);
    }

    void zoomIsClamped_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("expected");
        // Zoom is clamped to [3, 19], and fractional values inside that range are kept.
        QTest::newRow("below") << 1.0 << 3.0;
        QTest::newRow("just below") << 2.99 << 3.0;
        QTest::newRow("lowest") << 3.0 << 3.0;
        QTest::newRow("fractional") << 12.25 << 12.25;
        QTest::newRow("highest") << 19.0 << 19.0;
        QTest::newRow("above") << 25.0 << 19.0;
    }

    void zoomIsClamped()
    {
        QFETCH(double, requested);
        QFETCH(double, expected);
        MapView &map = shownMap();
        map.setZoomLevel(requested, false);
        QCOMPARE(map.zoomLevel(), expected);
        map.setCenter({ 30, 120 }, 10, false);
        // The animated setCenter path must clamp too. Starting from zoom 10 makes sure the move
        // actually happens.
        map.setCenter({ 30, 120 }, requested, true);
        QCOMPARE(map.zoomLevel(), expected);
    }

    void dragReportsWillOnMoveAndDidOnRelease()
    {
        MapView &map = shownMap();
        const QPoint from(100, 300);
        const QPoint to(160, 380);
        const Coordinate grabbed = map.convertPointToCoordinate(from);
        QTest::mousePress(&map, Qt::LeftButton, {}, from);
        // A press alone reports nothing. The first move reports will with animated false, later
        // moves add nothing, and the release reports did.
        QVERIFY(m_delegate.log.isEmpty());
        QTest::mouseMove(&map, from + QPoint(30, 40));
        QCOMPARE(m_delegate.log, QStringList({ "will:0" }));
        QTest::mouseMove(&map, to);
        QCOMPARE(m_delegate.log, QStringList({ "will:0" }));
        QTest::mouseRelease(&map, Qt::LeftButton, {}, to);
        QCOMPARE(m_delegate.log, QStringList({ "will:0", "did:0" }));
        // The map followed the pointer: what was grabbed is now under it.
        QVERIFY((map.convertCoordinateToPoint(grabbed) - QPointF(to)).manhattanLength() < 0.01);
    }

    void wheelStepZoomsAboutCursorAndReportsWhenAnimationEnds()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        // Real animations are turned back on here and driven by a ManualClock installed before the
        // map is created.
        Animations::setInstant(false);
        MapView &map = shownMap();
        map.setZoomLevel(12, false);
        m_delegate.log.clear();
        const QPointF cursor(80, 200);
        const Coordinate under = map.convertPointToCoordinate(cursor);

        // One notch zooms by exactly one level, and will is sent at once with animated true.
        sendWheel(map, cursor, 120);
        QCOMPARE(m_delegate.log, QStringList({ "will:1" }));
        // Halfway through kWheelMs the zoom lies between 12 and 13. The coordinate under the
        // cursor stays under it during the animation, not only at the end.
        clock.advance(MapView::kWheelMs / 2);
        QCOMPARE(m_delegate.log, QStringList({ "will:1" }));
        QVERIFY(map.zoomLevel() > 12 && map.zoomLevel() < 13);
        QVERIFY((map.convertCoordinateToPoint(under) - cursor).manhattanLength() < 0.01);
        // Advancing past the full duration ends the animation, which sends did and leaves the zoom
        // at exactly 13.
        clock.advance(MapView::kWheelMs);
        QCOMPARE(m_delegate.log, QStringList({ "will:1", "did:1" }));
        QCOMPARE(map.zoomLevel(), 13.0);
        QVERIFY((map.convertCoordinateToPoint(under) - cursor).manhattanLength() < 0.01);

        // Nothing to do at the top zoom: no change is reported.
        map.setZoomLevel(19, false);
        m_delegate.log.clear();
        sendWheel(map, cursor, 120);
        clock.advance(1000);
        QCOMPARE(map.zoomLevel(), 19.0);
        QVERIFY(m_delegate.log.isEmpty());
    }

    void programmaticMovesReportWillThenDid_data()
    {
        // call selects the method: 0 is setCenter, 1 is setZoomLevel, 2 is setCenterCoordinate,
        // and 3 is setCenterCoordinate to the current center.
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("animated");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("setCenter animated") << 0 << true << QStringList({ "will:1", "did:1" });
        QTest::newRow("setZoomLevel") << 1 << false << QStringList({ "will:0", "did:0" });
        QTest::newRow("setCenterCoordinate animated") << 2 << true << QStringList({ "will:1", "did:1" });
        // A move to where the map already is changes nothing and sends neither will nor did, even
        // when animated.
        QTest::newRow("to where it is already") << 3 << true << QStringList();
    }

    void programmaticMovesReportWillThenDid()
    {
        QFETCH(int, call);
        QFETCH(bool, animated);
        QFETCH(QStringList, expected);
        MapView &map = shownMap();
        // This is done before the log is cleared, so the setup move is not part of the sequence
        // under test.
        map.setCenter({ 22.54, 114.05 }, 11, false);
        m_delegate.log.clear();
        const Coordinate target { 22.60, 113.90 };
        switch (call) {
        case 0:
            map.setCenter(target, 15.5, animated);
            QCOMPARE(map.zoomLevel(), 15.5);
            break;
        case 1:
            map.setZoomLevel(16, animated);
            QCOMPARE(map.zoomLevel(), 16.0);
            break;
        case 2:
            map.setCenterCoordinate(target, animated);
            break;
        default:
            map.setCenterCoordinate(map.centerCoordinate(), animated);
            break;
        }
        if (call == 0 || call == 2) {
            QVERIFY(qAbs(map.centerCoordinate().latitude - target.latitude) < 1e-9);
            QVERIFY(qAbs(map.centerCoordinate().longitude - target.longitude) < 1e-9);
        }
        QCOMPARE(m_delegate.log, expected);
        // With instant animations, the region must have settled by the time the call returns.
        QVERIFY(!map.isRegionChanging());
    }

    void removingAllAnnotationsKeepsUserPin()
    {
        MapView &map = shownMap();
        const QPointF here(187, 333);
        map.setShowsUserLocation(true);
        // Feeds a fix to the user location without any real source, which leads to a single
        // didUpdateUserLocation.
        map.simulateLocationUpdate(map.convertPointToCoordinate(here));
        QCOMPARE(m_delegate.log, QStringList({ "location" }));
        addAt(here, "on top of me");
        addAt(QPointF(50, 50), "a");
        addAt(QPointF(300, 500), "b");
        // annotations() lists only the three added pins, not the shown user location.
        QCOMPARE(map.annotations().size(), 3);

        // None of the three removal calls takes away the user location, including the explicit
        // removeAnnotation on userLocation().
        map.removeAnnotations(map.annotations());
        map.removeAnnotation(map.userLocation());
        map.removeAllAnnotations();
        QVERIFY(map.annotations().isEmpty());
        QVERIFY(map.isUserLocationVisible());

        // The blue dot is still drawn and still answers a click.
        const QColor dot = map.grab().toImage().pixelColor(here.toPoint());
        // A blue-dominant pixel at the user location shows that the dot is still drawn once the
        // pin that covered it is gone. The color name is printed on failure.
        QVERIFY2(dot.blue() > 180 && dot.red() < 100, qPrintable(dot.name()));
        QTest::mouseClick(&map, Qt::LeftButton, {}, here.toPoint());
        // The click selects the user location, which is logged by its title, because no other pin
        // remains at that point.
        QCOMPARE(selections(m_delegate.log), QStringList({ "select:我的位置" }));
        QCOMPARE(map.selectedAnnotations(), QList<MapAnnotation *>({ map.userLocation() }));
    }

    void removedAnnotationsAreDeletedUnlessOwnedElsewhere()
    {
        MapView &map = shownMap();
        QObject owner;
        // A QPointer becomes null when its object is deleted, which is how the test observes
        // deletion.
        QPointer<MapAnnotation> adopted = addAt(QPointF(10, 10), "adopted");
        QPointer<MapAnnotation> readded = addAt(QPointF(20, 20), "re-added");
        QPointer<MapAnnotation> owned = new MapAnnotation(map.centerCoordinate(), "owned", {}, &owner);
        map.addAnnotation(owned);
        map.removeAllAnnotations();
        map.addAnnotation(readded);
        // Queued meta-calls posted to the map are flushed before the checks, and removed
        // annotations are expected to be deleted there. The re-added one survives because it is
        // back on the map by then.
        QCoreApplication::sendPostedEvents(&map, QEvent::MetaCall);
        QVERIFY(adopted.isNull());
        QVERIFY(!readded.isNull());
        // An annotation with a QObject parent is not deleted by the map.
        QVERIFY(!owned.isNull());
        QCOMPARE(map.annotations(), QList<MapAnnotation *>({ readded.data() }));

        // An annotation deleted by its owner leaves the map.
        map.addAnnotation(owned);
        // Deleting the annotation directly takes it off the map at once, with no events to flush.
        delete owned.data();
        QCOMPARE(map.annotations(), QList<MapAnnotation *>({ readded.data() }));
    }

    void viewsAreReusedByIdentifier()
    {
        MapView &map = shownMap();
        QList<MapAnnotation *> stations;
        for (int i = 0; i < 4; ++i)
            stations << addAt(QPointF(40 + 60 * i, 100), QStringLiteral("s%1").arg(i));
        addAt(QPointF(100, 400), "c1", "cluster");
        addAt(QPointF(200, 400), "c2", "cluster");
        // Four pins use the "station" identifier and two use "cluster". All six are in sight, so
        // six views are built.
        QCOMPARE(m_delegate.made, 6);
        QSet<MapAnnotationView *> stationViews;
        for (MapAnnotation *a : stations)
            stationViews << map.viewForAnnotation(a);
        QCOMPARE(stationViews.size(), 4);

        // Removing every annotation returns the views to the reuse queues. The next four station
        // pins get exactly those views back, bound to the new annotations, and no new view is
        // made.
        map.removeAllAnnotations();
        QSet<MapAnnotationView *> reused;
        for (int i = 0; i < 4; ++i) {
            MapAnnotation *a = addAt(QPointF(40 + 60 * i, 500), QStringLiteral("t%1").arg(i));
            MapAnnotationView *view = map.viewForAnnotation(a);
            QVERIFY(view);
            QCOMPARE(view->annotation(), a);
            reused << view;
        }
        QCOMPARE(reused, stationViews);
        QCOMPARE(m_delegate.made, 6);

        // Only two cluster views are queued, so the third cluster pin needs a newly built one,
        // raising made to 7.
        for (int i = 0; i < 3; ++i)
            addAt(QPointF(100 + 50 * i, 300), QStringLiteral("d%1").arg(i), "cluster");
        QCOMPARE(m_delegate.made, 7);
        // All four station views have been taken again, so that queue is now empty.
        QCOMPARE(map.dequeueReusableAnnotationView("station"), nullptr);
    }

    // Only pins in sight get views; the rest get one when they come into view, by a move of the map or their own.
    void pinsOutOfSightHaveNoViewUntilSeen()
    {
        MapView &map = shownMap();
        MapAnnotation *near = addAt(QPointF(100, 100), "near");
        // Three widths to the right is well off screen, so far and wanderer get no view when they
        // are added.
        const Coordinate farAway = map.convertPointToCoordinate(QPointF(100 + 3 * 375, 100));
        auto *far = new MapAnnotation(farAway, "far");
        auto *wanderer = new MapAnnotation(farAway, "wanderer");
        map.addAnnotations({ far, wanderer });
        QCOMPARE(m_delegate.made, 1);
        QVERIFY(map.viewForAnnotation(near));
        QVERIFY(!map.viewForAnnotation(far));
        QVERIFY(!map.viewForAnnotation(wanderer));

        // Moving an annotation into sight gives it a view at once.
        wanderer->setCoordinate(map.convertPointToCoordinate(QPointF(200, 200)));
        QVERIFY(map.viewForAnnotation(wanderer));
        QVERIFY(!map.viewForAnnotation(far));
        // Moving the map over far gives it a view bound to far.
        map.setCenterCoordinate(farAway, false);
        QVERIFY(map.viewForAnnotation(far));
        QCOMPARE(map.viewForAnnotation(far)->annotation(), far);
    }

    // Removing many pins keeps the others in the order they were added, each with its own view.
    void removingManyKeepsOrder()
    {
        MapView &map = shownMap();
        QList<MapAnnotation *> all;
        // 300 pins one pixel apart, all inside the 375 px width, so every one of them has a view.
        for (int i = 0; i < 300; ++i)
            all << new MapAnnotation(map.convertPointToCoordinate(QPointF(10 + i, 300)), QString::number(i));
        map.addAnnotations(all);
        QList<MapAnnotation *> odd, even;
        for (int i = 0; i < all.size(); ++i)
            (i % 2 ? odd : even) << all[i];
        // Removing every other pin must keep the rest in the order they were added.
        map.removeAnnotations(odd);
        QCOMPARE(map.annotations(), even);
        // Deleting an annotation while it is on the map also drops it from annotations().
        delete even.takeAt(7);
        QCOMPARE(map.annotations(), even);
        for (MapAnnotation *a : even)
            QCOMPARE(map.viewForAnnotation(a)->annotation(), a);
        // Re-adding a removed pin appends it at the end rather than at its old place.
        map.addAnnotation(odd.first());
        QCOMPARE(map.annotations().last(), odd.first());
    }

    void clickSelection_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("preselectA");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("selected");
        // The points are placed around pins at (100,200), (112,206) and (250,400): onA hits only
        // A, overlap hits both A and B, onlyB hits only B, empty hits nothing, and disabled hits
        // the disabled pin.
        const QPoint onA(95, 195), overlap(106, 203), onlyB(118, 212), empty(300, 600), disabled(250, 400);
        QTest::newRow("pin") << onA << onA << false << QStringList({ "select:A" }) << "A";
        // B was added after A, so it is drawn above A and wins where the two overlap.
        QTest::newRow("topmost of two") << overlap << overlap << false << QStringList({ "select:B" }) << "B";
        QTest::newRow("empty map") << empty << empty << false << QStringList() << "";
        QTest::newRow("disabled pin") << disabled << disabled << false << QStringList() << "";
        // A press that turns into a drag selects nothing and moves the map instead.
        QTest::newRow("drag from a pin") << onA << QPoint(160, 260) << false << QStringList() << "";
        QTest::newRow("empty map clears selection")
            << empty << empty << true << QStringList({ "select:A", "deselect:A" }) << "";
        // The selected pin is drawn on top, so it wins where the two overlap.
        QTest::newRow("selected pin stays on top") << overlap << overlap << true << QStringList({ "select:A" }) << "A";
        QTest::newRow("other pin moves selection")
            << onlyB << onlyB << true << QStringList({ "select:A", "deselect:A", "select:B" }) << "B";
    }

    void clickSelection()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(bool, preselectA);
        QFETCH(QStringList, expected);
        QFETCH(QString, selected);
        MapView &map = shownMap();
        MapAnnotation *a = addAt(QPointF(100, 200), "A");
        addAt(QPointF(112, 206), "B");
        addAt(QPointF(250, 400), "disabled");
        // Preselecting goes through the delegate too, so select:A comes first in every preselected
        // row.
        if (preselectA)
            map.selectAnnotation(a, false);

        QTest::mousePress(&map, Qt::LeftButton, {}, press);
        // The move is sent only when press and release differ, which turns the gesture into a
        // drag.
        if (release != press)
            QTest::mouseMove(&map, release);
        QTest::mouseRelease(&map, Qt::LeftButton, {}, release);

        QCOMPARE(selections(m_delegate.log), expected);
        const QList<MapAnnotation *> now = map.selectedAnnotations();
        QCOMPARE(now.isEmpty() ? QString() : now.first()->title(), selected);
        // A drag logs only the region change, never a selection.
        if (release != press)
            QCOMPARE(m_delegate.log, QStringList({ "will:0", "did:0" }));
    }

    void tilesComeFromTheTileServer()
    {
        // No tile source: the map never touches the network.
        MapView &plain = shownMap();
        plain.grab();
        QVERIFY(plain.findChildren<QNetworkAccessManager *>().isEmpty());

        // Every tile the server returns is this flat red PNG, so a red pixel in the grab shows
        // that a tile was fetched and drawn.
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(QColor(200, 30, 30));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "PNG");
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QStringList paths;
        // A minimal HTTP server: it waits for the end of the header, records the request path,
        // replies with the PNG, then closes the connection.
        connect(&server, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [&, socket]() {
                    // peek leaves the bytes in the buffer, so a header split across reads is seen
                    // whole on a later readyRead.
                    const QByteArray request = socket->peek(8192);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    socket->readAll();
                    paths << QString::fromLatin1(request.split(' ').value(1));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(png.size()) + "\r\n\r\n" + png);
                    socket->disconnectFromHost();
                });
                // Each socket deletes itself once the client disconnects.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });

        // The second shownMap() call replaces the plain map with a fresh one.
        MapView &map = shownMap();
        // In the template, {z}, {x} and {y} stand for the tile zoom, column and row.
        map.setTileUrlTemplate(QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server.serverPort()));
        map.setCenter({ 0, 0 }, 3, false);
        map.update();
        // Waits up to 10 s for the network round trip before a red pixel appears near the center.
        QVERIFY(
            QTest::qWaitFor([&]() { return map.grab().toImage().pixelColor(220, 360) == QColor(200, 30, 30); }, 10000));
        // At zoom 3 there are 8×8 tiles, and the point (0, 0) lies where tiles 3 and 4 meet in
        // each axis. The tiles on both sides of the center must therefore have been requested.
        QVERIFY2(paths.contains("/3/4/4.png"), qPrintable(paths.join(' ')));
        QVERIFY2(paths.contains("/3/3/3.png"), qPrintable(paths.join(' ')));
    }
};

QTEST_MAIN(TestMapView)
#include "tst_mapview.moc"
