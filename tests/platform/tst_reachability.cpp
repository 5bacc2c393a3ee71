/*
 * Checks how Reachability maps the system's reachability level and transport medium to its own
 * status, and how its shared instance reports changes. Each data row goes through statusFor and is
 * also set on the shared instance, whose isReachable is then checked. The handler test uses that
 * same shared instance, so it starts and stops monitoring and clears its handler itself.
 */
#include "net/Reachability.h"

#include <QtTest>

using Medium = QNetworkInformation::TransportMedium;
using Level = QNetworkInformation::Reachability;

class TestReachability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusFromSystem_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<Reachability::Status>("status");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("unknown counts as reachable")
            << Level::Unknown << Medium::Unknown << Reachability::Unknown << true;
        QTest::newRow("disconnected") << Level::Disconnected << Medium::WiFi << Reachability::NotReachable << false;
        QTest::newRow("cellular") << Level::Online << Medium::Cellular << Reachability::ViaWWAN << true;
        QTest::newRow("ethernet is not cellular") << Level::Online << Medium::Ethernet << Reachability::ViaWiFi << true;
        QTest::newRow("local network only") << Level::Local << Medium::WiFi << Reachability::ViaWiFi << true;
    }

    void statusFromSystem()
    {
        QFETCH(Level, level);
        QFETCH(Medium, medium);
        QFETCH(Reachability::Status, status);
        QFETCH(bool, reachable);
        // The mapping treats Ethernet like WiFi rather than cellular. A Local level still counts
        // as reachable via WiFi.
        QCOMPARE(Reachability::statusFor(level, medium), status);
        Reachability *reachability = Reachability::shared();
        reachability->setStatus(status);
        QCOMPARE(reachability->isReachable(), reachable);
    }

    void handlerHearsFirstStatusThenChangesOnly()
    {
        Reachability *reachability = Reachability::shared();
        QList<Reachability::Status> heard;
        reachability->setStatusChangeHandler([&](Reachability::Status s) { heard.append(s); });
        reachability->startMonitoring();
        // startMonitoring reports nothing synchronously. The first status arrives through the
        // event loop, which qWaitFor spins for up to a second.
        QVERIFY(heard.isEmpty());
        QVERIFY(QTest::qWaitFor([&]() { return !heard.isEmpty(); }, 1000));
        const Reachability::Status first = reachability->status();
        QCOMPARE(heard, QList<Reachability::Status> { first });

        // Picks a status certain to differ from the first, then sets it twice. Only the change is
        // heard, not the repeat.
        const Reachability::Status other
            = first == Reachability::NotReachable ? Reachability::ViaWiFi : Reachability::NotReachable;
        reachability->setStatus(other);
        reachability->setStatus(other);
        QCOMPARE(heard, QList<Reachability::Status>({ first, other }));
        // The instance is shared across tests, and the handler captures this test's local list by
        // reference, so the handler must be cleared before the list goes away.
        reachability->stopMonitoring();
        reachability->setStatusChangeHandler(nullptr);
    }
};

QTEST_MAIN(TestReachability)
#include "tst_reachability.moc"
