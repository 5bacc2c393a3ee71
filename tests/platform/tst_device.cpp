/*
 * Exercises the device layer under QtTest. Motion turns the F6 key or strong accelerometer
 * readings into begin, end and cancel signals. Vibration and Device keep static state that tests
 * reset. SystemOpener turns map and settings requests into URLs, which a FakeSystemOpener records.
 * Tests that depend on time install a ManualClock through Scheduler before creating Motion, so a
 * shake ends only when the test advances that clock past the relevant gap.
 */
#include "device/Device.h"
#include "device/Motion.h"
#include "device/SystemOpener.h"
#include "device/Vibration.h"
#include "support/FakeSystemOpener.h"
#include "support/ManualClock.h"

#include <QSignalSpy>
#include <QtTest>

class TestDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shakeKeyBeginsAndEndsAShake()
    {
        ManualClock clock;
        // Installed before Motion is built so the release gap is measured on this clock; the end
        // signal then arrives only when advance() crosses it.
        Scheduler::setInstance(&clock);
        Motion motion;
        QWidget widget;
        QSignalSpy began(&motion, &Motion::motionBegan);
        QSignalSpy ended(&motion, &Motion::motionEnded);
        // Motion is never handed the widget; the test expects it to see the key press sent to any
        // widget.
        QTest::keyPress(&widget, Qt::Key_F6);
        QCOMPARE(began.size(), 1);
        QCOMPARE(began.first().first().value<MotionType>(), MotionType::Shake);
        QCOMPARE(motion.currentMotion(), MotionType::Shake);
        // Holding the key repeats it; still one shake.
        QTest::keyEvent(QTest::Press, &widget, Qt::Key_F6, Qt::NoModifier);
        // The last argument marks the press as auto-repeat; a repeated press must not begin a
        // second shake or end the first.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&widget, &repeat);
        QCOMPARE(began.size(), 1);
        QCOMPARE(ended.size(), 0);
        QTest::keyRelease(&widget, Qt::Key_F6);
        // Ended once no press follows at once.
        clock.advance(InputChain::kKeyRepeatGapMs - 1);
        QCOMPARE(ended.size(), 0);
        clock.advance(1);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<MotionType>(), MotionType::Shake);
        QCOMPARE(motion.currentMotion(), MotionType::None);
        // F5 is not the shake key, so clicking it after the shake has ended adds no begin.
        QTest::keyClick(&widget, Qt::Key_F5);
        QCOMPARE(began.size(), 1);
    }

    void leavingTheAppCancelsAKeyShake()
    {
        Motion motion;
        QWidget widget;
        QSignalSpy cancelled(&motion, &Motion::motionCancelled);
        QSignalSpy ended(&motion, &Motion::motionEnded);
        QTest::keyPress(&widget, Qt::Key_F6);
        // Sent to the application object itself; the still-held key's shake is cancelled, and its
        // later release must not turn into an end.
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
        QCOMPARE(cancelled.size(), 1);
        QTest::keyRelease(&widget, Qt::Key_F6);
        QCOMPARE(ended.size(), 0);
    }

    void accelerometerShakeEndsWhenCalm()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        Motion motion;
        // Key input is switched off, so only processAcceleration can drive the motion here.
        motion.setKeyEnabled(false);
        QSignalSpy began(&motion, &Motion::motionBegan);
        QSignalSpy ended(&motion, &Motion::motionEnded);
        // Gravity on z with a small y component stays below the shake threshold, while 24 on x
        // crosses it.
        motion.processAcceleration(0, 2, 9.8); // at rest, tilted a little
        QCOMPARE(began.size(), 0);
        motion.processAcceleration(24, 0, 9.8);
        QCOMPARE(began.size(), 1);
        // The second strong reading restarts the calm wait. After two advances of kCalmMs - 100,
        // only kCalmMs - 100 has passed since that reading. The extra 100 makes exactly kCalmMs,
        // and the motion ends with still one begin.
        clock.advance(Motion::kCalmMs - 100);
        motion.processAcceleration(-24, 4, 9.8);
        clock.advance(Motion::kCalmMs - 100);
        QCOMPARE(ended.size(), 0);
        clock.advance(100);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(began.size(), 1);
    }

    void vibrationCounts()
    {
        // The counters are static, so reset makes the count start at zero whatever earlier tests
        // did.
        Vibration::reset();
        Vibration::vibrate(4095);
        Vibration::vibrate(4095);
        QCOMPARE(Vibration::count(), 2);
        QCOMPARE(Vibration::lastSoundId(), 4095);
    }

    void deviceDefaults()
    {
        // Device state is static; it is reset before reading the defaults and again at the end so
        // the changed screen mode does not leak.
        Device::reset();
        QCOMPARE(Device::model(), QString("iPhone"));
        QCOMPARE(Device::systemVersion(), QString("9.0"));
        QCOMPARE(Device::screenMode(), QSize(750, 1334));
        Device::setScreenMode(QSize(1242, 2208));
        QCOMPARE(Device::screenMode(), QSize(1242, 2208));
        Device::reset();
    }

    void systemMapsHandOff()
    {
        // The test expects every SystemOpener call that succeeds to land in opener.urls().
        FakeSystemOpener opener;
        MapLaunchOptions options;
        options.directionsMode = MapLaunchOptions::DirectionsMode::Driving;
        options.showsTraffic = true;
        QVERIFY(SystemOpener::openMaps(
            { MapItem::currentLocation(), MapItem::place(Coordinate { 39.9042, 116.4074 }, "望京 A&B 充电站") },
            options));
        // A list holding only the current location is refused and records no URL, which is why two
        // URLs are counted.
        QVERIFY(!SystemOpener::openMaps({ MapItem::currentLocation() }, options));
        QVERIFY(SystemOpener::openSettings());
        QCOMPARE(opener.urls().size(), 2);
        const QUrl maps = opener.urls().first();
        QCOMPARE(maps.scheme(), QString("geo"));
        // Coordinates are written latitude first with six decimals each.
        QCOMPARE(maps.path(), QString("39.904200,116.407400"));
        QCOMPARE(QUrl::fromPercentEncoding(maps.query(QUrl::FullyEncoded).toUtf8()),
            QString("q=39.904200,116.407400(望京 A&B 充电站)&mode=driving&traffic=1"));
        // The name's "&" does not split the query.
        QVERIFY(maps.query(QUrl::FullyEncoded).contains("%26"));
        QCOMPARE(opener.urls().last(), QUrl("app-settings:"));
    }
};

QTEST_MAIN(TestDevice)
#include "tst_device.moc"
