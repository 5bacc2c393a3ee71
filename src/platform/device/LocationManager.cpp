/*
 * create() uses the factory installed by setFactory when it is non-empty, else a desktop manager
 * on its default source. Subclasses pass fixes to reportLocations, which filters them by distance
 * from the last fix passed. They pass errors to reportError, which supplies a description from the
 * code when none is given.
 */
#include "device/LocationManager.h"

#include "device/DesktopLocationManager.h"

namespace {
LocationManager::Factory &installedFactory()
{
    static LocationManager::Factory factory;
    return factory;
}
} // namespace

LocationManager *LocationManager::create(QObject *parent)
{
    if (const Factory &factory = installedFactory())
        return factory(parent);
    return new DesktopLocationManager(&DesktopLocationManager::defaultSource, parent);
}

void LocationManager::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

LocationManager::LocationManager(QObject *parent)
    : QObject(parent)
{
}

LocationManager::~LocationManager() = default;

void LocationManager::requestAlwaysAuthorization()
{
    m_authorizationRequests.append(AuthorizationRequest::Always);
}

void LocationManager::requestWhenInUseAuthorization()
{
    m_authorizationRequests.append(AuthorizationRequest::WhenInUse);
}

void LocationManager::reportLocations(const QList<Location> &locations)
{
    QList<Location> passed;
    for (const Location &location : locations) {
        // The first fix always passes, and a filter of zero or below passes every fix. With a 10 m
        // filter, a fix 4 m from the last one reported is dropped, while one 12 m away passes and
        // becomes the new reference.
        if (m_hasReported && m_distanceFilter > 0 && location.coordinate.distanceTo(m_lastReported) < m_distanceFilter)
            continue;
        passed.append(location);
        m_hasReported = true;
        m_lastReported = location.coordinate;
    }
    if (!passed.isEmpty())
        Q_EMIT didUpdateLocations(passed);
}

void LocationManager::reportError(int code, const QString &description)
{
    Q_EMIT didFailWithError(code, description.isEmpty() ? describe(code) : description);
}

QString LocationManager::describe(int code)
{
    switch (code) {
    case LocationUnknown:
        return QStringLiteral("no position could be determined");
    case Denied:
        return QStringLiteral("access to the location service was denied");
    default:
        return QStringLiteral("the location service failed");
    }
}
