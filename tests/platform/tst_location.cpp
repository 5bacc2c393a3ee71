/*
 * Tests LocationManager and its desktop implementation: replay of an NMEA file chosen by an
 * environment variable, mapping of Qt position-source errors to the manager's error codes, the
 * first-fix timeout, and the distance filter. ScriptedSource is a position source whose errors and
 * fixes the test emits by hand. ManualClock is installed as the Scheduler instance, so timeouts
 * fire only when a test advances it. cleanup() resets the scheduler, the environment variable and
 * the fake manager after every test so that no state carries over.
 */
#include "device/DesktopLocationManager.h"
#include "support/FakeLocationManager.h"
#include "support/ManualClock.h"

#include <QGeoPositionInfoSource>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A position source the test drives.
class ScriptedSource : public QGeoPositionInfoSource {
public:
    explicit ScriptedSource(QObject *parent = nullptr)
        : QGeoPositionInfoSource(parent)
    {
    }

    // running follows startUpdates and stopUpdates, so tests can check whether the manager left
    // the source running.
    bool running = false;
    Error lastError = NoError;

    // The error is recorded before it is emitted, so error() already returns it to any slot
    // reacting to errorOccurred.
    void fail(Error e)
    {
        lastError = e;
        Q_EMIT errorOccurred(e);
    }
    void fix(const QGeoPositionInfo &info) { Q_EMIT positionUpdated(info); }

    // Returns an empty position, so fixes reach the manager only through fix().
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return lastError; }
    void startUpdates() override { running = true; }
    void stopUpdates() override { running = false; }
    void requestUpdate(int) override { }
};
} // namespace

class TestLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Several tests install a ManualClock on their own stack, which no longer exists once the
        // test returns, so the scheduler must be cleared here.
        Scheduler::setInstance(nullptr);
        qunsetenv("AMPORA_NMEA_FILE");
        FakeLocationManager::uninstall();
    }

    void nmeaReplayGivesFix()
    {
        // The resource path selects a recorded track, and create() is expected to return the
        // desktop manager for it.
        qputenv("AMPORA_NMEA_FILE", ":/data/demo.nmea");
        LocationManager *manager = LocationManager::create(this);
        QVERIFY(qobject_cast<DesktopLocationManager *>(manager));
        QList<Location> fixes;
        connect(manager, &LocationManager::didUpdateLocations, this, [&](const QList<Location> &locations) {
            fixes += locations;
            // Stopping inside the handler ends the replay after the first batch, which the
            // isUpdatingLocation check below relies on.
            manager->stopUpdatingLocation();
        });
        QSignalSpy failures(manager, &LocationManager::didFailWithError);
        manager->startUpdatingLocation();
        // Replay runs on the real event loop, so the test waits up to 10 s instead of using a
        // manual clock.
        QVERIFY(QTest::qWaitFor([&] { return !fixes.isEmpty(); }, 10000));
        QCOMPARE(failures.count(), 0);
        const Location first = fixes.first();
        QVERIFY(qAbs(first.coordinate.latitude - 39.99) < 1e-4);
        QVERIFY(qAbs(first.coordinate.longitude - 116.48) < 1e-4);
        QVERIFY(first.timestamp.isValid());
        QVERIFY(!manager->isUpdatingLocation());
        delete manager;
    }

    void missingNmeaFileMeansNoSource()
    {
        qputenv("AMPORA_NMEA_FILE", "/nonexistent/track.nmea");
        // For a file that does not exist, defaultSource() is expected to log a warning naming the
        // variable and to return no source.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("AMPORA_NMEA_FILE"));
        QCOMPARE(DesktopLocationManager::defaultSource(), nullptr);
    }

    void sourceErrorsMapToPlatformCodes_data()
    {
        QTest::addColumn<int>("qtError");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("keepsUpdating");
        // Only an access error maps to code 1 and stops updates. The other Qt errors report code 0
        // and keep the source running.
        QTest::newRow("access") << int(QGeoPositionInfoSource::AccessError) << 1 << false;
        QTest::newRow("closed") << int(QGeoPositionInfoSource::ClosedError) << 0 << true;
        QTest::newRow("unknown source") << int(QGeoPositionInfoSource::UnknownSourceError) << 0 << true;
        QTest::newRow("update timeout") << int(QGeoPositionInfoSource::UpdateTimeoutError) << 0 << true;
    }

    void sourceErrorsMapToPlatformCodes()
    {
        QFETCH(int, qtError);
        QFETCH(int, code);
        QFETCH(bool, keepsUpdating);
        ManualClock clock;
        Scheduler::setInstance(&clock);
        auto *source = new ScriptedSource;
        DesktopLocationManager manager(source);
        QSignalSpy failures(&manager, &LocationManager::didFailWithError);
        manager.startUpdatingLocation();
        QVERIFY(source->running);
        // The Qt error is cast back from the int column before ScriptedSource emits it.
        source->fail(QGeoPositionInfoSource::Error(qtError));
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toInt(), code);
        QVERIFY(!failures.at(0).at(1).toString().isEmpty());
        QCOMPARE(manager.isUpdatingLocation(), keepsUpdating);
        QCOMPARE(source->running, keepsUpdating);
        // The reported error also ends the wait for a first fix.
        clock.advance(manager.firstFixTimeoutMs());
        QCOMPARE(failures.count(), 1);
    }

    void noSourceReportsUnknownAfterStart()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        // With no source, the failure is not reported inside startUpdatingLocation but on the next
        // scheduler tick, so advance(0) is what delivers it.
        DesktopLocationManager manager(nullptr);
        QSignalSpy failures(&manager, &LocationManager::didFailWithError);
        manager.startUpdatingLocation();
        QCOMPARE(failures.count(), 0);
        clock.advance(0);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toInt(), int(LocationManager::LocationUnknown));
        QCOMPARE(failures.at(0).at(1).toString(), QStringLiteral("no position could be determined"));

        // Stopped before the report is due: nothing comes.
        manager.stopUpdatingLocation();
        // Starting and then stopping before the zero-delay report runs must cancel the pending
        // report, so the count stays at 1.
        manager.startUpdatingLocation();
        manager.stopUpdatingLocation();
        clock.advance(0);
        QCOMPARE(failures.count(), 1);
    }

    // A source that never answers (geoclue without its service) gives up on a first fix after 10 s.
    void silentSourceFailsAfterTenSeconds()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        DesktopLocationManager manager(new ScriptedSource);
        QSignalSpy failures(&manager, &LocationManager::didFailWithError);
        manager.startUpdatingLocation();
        // Nothing fails at 9999 ms and the failure comes at 10000 ms, so the default timeout is
        // exactly 10000 ms.
        clock.advance(9999);
        QCOMPARE(failures.count(), 0);
        clock.advance(1);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toInt(), int(LocationManager::LocationUnknown));
    }

    void noFixBeforeTimeoutReportsUnknownAndKeepsTrying()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        auto *source = new ScriptedSource;
        DesktopLocationManager manager(source);
        // A custom timeout replaces the default, so the failure now comes at 20000 ms.
        manager.setFirstFixTimeoutMs(20000);
        QSignalSpy failures(&manager, &LocationManager::didFailWithError);
        QSignalSpy fixes(&manager, &LocationManager::didUpdateLocations);
        manager.startUpdatingLocation();
        clock.advance(19999);
        QCOMPARE(failures.count(), 0);
        clock.advance(1);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toInt(), 0);
        // The timeout is reported only once, and a further minute brings no second failure. The
        // source keeps running, so a late fix still arrives.
        clock.advance(60000);
        QCOMPARE(failures.count(), 1);

        // Each field of QGeoPositionInfo is checked on the resulting Location: latitude and
        // longitude, altitude, the HorizontalAccuracy attribute and the unchanged timestamp.
        QGeoPositionInfo info(QGeoCoordinate(39.99, 116.48, 42.5), QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC));
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 12.0);
        source->fix(info);
        QCOMPARE(fixes.count(), 1);
        // didUpdateLocations carries a QList<Location>, which is unpacked from the spy's QVariant.
        const Location location = fixes.at(0).at(0).value<QList<Location>>().value(0);
        QCOMPARE(location.coordinate, (Coordinate { 39.99, 116.48 }));
        QCOMPARE(location.altitude, 42.5);
        QCOMPARE(location.horizontalAccuracy, 12.0);
        QCOMPARE(location.timestamp, info.timestamp());
    }

    void distanceFilterDropsSmallMoves()
    {
        // After install(), LocationManager::create returns a FakeLocationManager, which last()
        // hands back so the test can feed it fixes.
        FakeLocationManager::install();
        LocationManager *manager = LocationManager::create(this);
        auto *fake = FakeLocationManager::last();
        QCOMPARE(manager, fake);
        manager->setDistanceFilter(10);
        QSignalSpy fixes(manager, &LocationManager::didUpdateLocations);
        // deliverFix returns false while the manager is not updating, and true once it has
        // started, even for fixes the filter drops.
        QVERIFY(!fake->deliverFix({ 39.99, 116.48 }));
        manager->startUpdatingLocation();
        QVERIFY(fake->deliverFix({ 39.99, 116.48 }));
        QVERIFY(fake->deliverFix({ 39.99005, 116.48 })); // about 5.6 m
        QVERIFY(fake->deliverFix({ 39.99010, 116.48 })); // about 11 m from the first
        // Only two of the three fixes are emitted. The 5.6 m move from the first fix is under the
        // 10 m filter, and the 11 m move passes it.
        QCOMPARE(fixes.count(), 2);
        QCOMPARE(fixes.at(1).at(0).value<QList<Location>>().value(0).coordinate, (Coordinate { 39.99010, 116.48 }));
        delete manager;
    }
};

QTEST_MAIN(TestLocation)
#include "tst_location.moc"
