// The development backend's demo route: what each step says is what its line does.
#include "StationBackend.h"

#include <QJsonArray>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {
struct Direction {
    double east = 0, north = 0;
};

// From the first to the last point of a step's "lon,lat;lon,lat;…" line, in metres east and north.
Direction directionOf(const QString &polyline, double latitude)
{
    const QStringList points = polyline.split(';');
    const QStringList a = points.first().split(','), b = points.last().split(',');
    const double metresPerLon = 111000.0 * std::cos(latitude * std::numbers::pi / 180.0);
    return { (b[0].toDouble() - a[0].toDouble()) * metresPerLon, (b[1].toDouble() - a[1].toDouble()) * 111000.0 };
}
} // namespace

class TestDevRoute : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnsFollowTheLine_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::newRow("north-east") << "116.500000,40.010000";
        QTest::newRow("north-west") << "116.460000,40.010000";
        QTest::newRow("south-east") << "116.500000,39.970000";
        QTest::newRow("south-west") << "116.460000,39.970000";
    }
    void turnsFollowTheLine()
    {
        QFETCH(QString, destination);
        const StationBackend backend { QJsonArray {} };
        const auto reply = backend.handleMap(
            "/v3/direction/driving", { { "origin", "116.480000,39.990000" }, { "destination", destination } });
        QVERIFY(reply);
        const QJsonArray steps
            = reply->value("route").toObject().value("paths").toArray().first().toObject().value("steps").toArray();
        QCOMPARE(steps.size(), 5);
        int turns = 0;
        for (int i = 0; i + 1 < steps.size(); ++i) {
            const QJsonObject step = steps[i].toObject();
            const Direction in = directionOf(step.value("polyline").toString(), 39.99);
            const Direction out = directionOf(steps[i + 1].toObject().value("polyline").toString(), 39.99);
            // Counter-clockwise, seen from above with north up, is a left turn.
            const double cross = in.east * out.north - in.north * out.east;
            const QString expected = cross > 0 ? QStringLiteral("左转") : QStringLiteral("右转");
            QCOMPARE(step.value("action").toString(), expected);
            QVERIFY(step.value("instruction").toString().endsWith(expected));
            ++turns;
        }
        QCOMPARE(turns, 4);
        const QJsonObject last = steps.last().toObject();
        QCOMPARE(last.value("action").toString(), QString());
        QVERIFY(last.value("instruction").toString().endsWith(QStringLiteral("到达目的地")));
    }

    void straightOnWhereTheLineDoesNotTurn()
    {
        const StationBackend backend { QJsonArray {} };
        // Due east: the legs that would go north have no length and the route runs straight on.
        const auto reply = backend.handleMap("/v3/direction/driving",
            { { "origin", "116.480000,39.990000" }, { "destination", "116.500000,39.990000" } });
        const QJsonArray steps
            = reply->value("route").toObject().value("paths").toArray().first().toObject().value("steps").toArray();
        for (const QJsonValue &v : steps) {
            const QString action = v.toObject().value("action").toString();
            QVERIFY2(action != QStringLiteral("左转") && action != QStringLiteral("右转"), qPrintable(action));
        }
    }
};

QTEST_MAIN(TestDevRoute)
#include "tst_devroute.moc"
