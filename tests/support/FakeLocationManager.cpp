/*
 * Stands in for the location manager. install() points the LocationManager factory at a lambda
 * that builds fakes and logs them in a shared list, which instances() and last() read. Each fake
 * delivers locations and errors only between startUpdatingLocation() and stopUpdatingLocation(),
 * and it counts those calls.
 */
#include "support/FakeLocationManager.h"

#include <QDateTime>

namespace {
QList<QPointer<FakeLocationManager>> &made()
{
    // These are guarded pointers, so a fake destroyed by its parent reads as null and instances()
    // drops it.
    static QList<QPointer<FakeLocationManager>> list;
    return list;
}
} // namespace

FakeLocationManager::FakeLocationManager(QObject *parent)
    : LocationManager(parent)
{
}

void FakeLocationManager::install()
{
    // Cleared before the new factory is set, so fakes from an earlier install are not counted.
    made().clear();
    LocationManager::setFactory([](QObject *parent) {
        auto *fake = new FakeLocationManager(parent);
        made().append(fake);
        return fake;
    });
}

void FakeLocationManager::uninstall()
{
    LocationManager::setFactory({});
    made().clear();
}

QList<FakeLocationManager *> FakeLocationManager::instances()
{
    QList<FakeLocationManager *> out;
    for (const auto &fake : std::as_const(made()))
        if (fake)
            out << fake;
    return out;
}

FakeLocationManager *FakeLocationManager::last()
{
    const QList<FakeLocationManager *> all = instances();
    return all.isEmpty() ? nullptr : all.last();
}

void FakeLocationManager::startUpdatingLocation()
{
    m_updating = true;
    // Counted on every call, even when updates are already on.
    ++m_starts;
}

void FakeLocationManager::stopUpdatingLocation()
{
    m_updating = false;
    ++m_stops;
}

bool FakeLocationManager::deliverFix(const Coordinate &coordinate, double horizontalAccuracy)
{
    Location location;
    location.coordinate = coordinate;
    location.horizontalAccuracy = horizontalAccuracy;
    // Stamped with the current UTC time, so each fix carries the moment it was delivered.
    location.timestamp = QDateTime::currentDateTimeUtc();
    return deliverLocations({ location });
}

bool FakeLocationManager::deliverLocations(const QList<Location> &locations)
{
    // With updates off the locations are dropped and the test gets false.
    if (!m_updating)
        return false;
    reportLocations(locations);
    return true;
}

bool FakeLocationManager::deliverError(int code, const QString &description)
{
    if (!m_updating)
        return false;
    reportError(code, description);
    return true;
}
