/*
 * Adapts a QGeoPositionInfoSource to LocationManager. Valid positions become Location records
 * passed to reportLocations, and source errors and timeouts become codes passed to reportError.
 * The source is either given to the constructor or made by a factory on the first start, after the
 * first frame. m_updating makes repeated start or stop calls do nothing. A single pending timer,
 * held in m_timeout, reports either that there is no source or that no first fix arrived. Any fix,
 * stop, failure or destruction cancels it.
 */
#include "device/DesktopLocationManager.h"

#include "ui/FirstFrame.h"

#include <QFile>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QtDebug>

#include <utility>

DesktopLocationManager::DesktopLocationManager(QGeoPositionInfoSource *source, QObject *parent)
    : LocationManager(parent)
{
    adopt(source);
}

DesktopLocationManager::DesktopLocationManager(std::function<QGeoPositionInfoSource *()> makeSource, QObject *parent)
    : LocationManager(parent)
    , m_makeSource(std::move(makeSource))
{
}

void DesktopLocationManager::adopt(QGeoPositionInfoSource *source)
{
    m_source = source;
    if (!m_source)
        return;
    // The manager becomes the source's parent, so the source is deleted with it.
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &DesktopLocationManager::positionUpdated);
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, &DesktopLocationManager::sourceError);
}

DesktopLocationManager::~DesktopLocationManager()
{
    cancelTimeout();
}

QGeoPositionInfoSource *DesktopLocationManager::defaultSource()
{
    const QString nmeaPath = qEnvironmentVariable("AMPORA_NMEA_FILE");
    if (nmeaPath.isEmpty())
        return QGeoPositionInfoSource::createDefaultSource(nullptr);
    auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    // The file is parented to the source, so it lives exactly as long as the source does.
    auto *file = new QFile(nmeaPath, source);
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning("AMPORA_NMEA_FILE: cannot read %s", qPrintable(nmeaPath));
        // Deleting the source also deletes the file it owns.
        delete source;
        return nullptr;
    }
    source->setDevice(file);
    return source;
}

void DesktopLocationManager::startUpdatingLocation()
{
    if (m_updating)
        return;
    m_updating = true;
    // This is reset on every start, so the first-fix timeout measures only this start.
    m_fixSinceStart = false;
    if (!m_makeSource) {
        startSource();
        return;
    }
    // A second start while the factory callback is pending only sets m_updating; that callback
    // then starts the source.
    if (m_awaitingSource)
        return;
    m_awaitingSource = true;
    FirstFrame::after(this, [this]() {
        m_awaitingSource = false;
        // exchange empties m_makeSource, so the factory runs once and later starts go straight to
        // startSource.
        adopt(std::exchange(m_makeSource, {})());
        // A stop during the wait leaves the new source adopted but not started.
        if (m_updating)
            startSource();
    });
}

void DesktopLocationManager::startSource()
{
    if (!m_source) {
        // The phone platform reports this on its own schedule, never from inside the start call.
        m_timeoutScheduler = Scheduler::instance();
        m_timeout = m_timeoutScheduler->after(0, this, [this] {
            m_timeout = 0;
            if (m_updating)
                fail(LocationUnknown);
        });
        return;
    }
    // A timeout of zero or less turns the first-fix check off.
    if (m_firstFixTimeoutMs > 0) {
        m_timeoutScheduler = Scheduler::instance();
        m_timeout = m_timeoutScheduler->after(m_firstFixTimeoutMs, this, [this] {
            m_timeout = 0;
            // The timer fires once; the source keeps running and a later fix is still reported.
            if (m_updating && !m_fixSinceStart)
                fail(LocationUnknown);
        });
    }
    m_source->startUpdates();
}

void DesktopLocationManager::stopUpdatingLocation()
{
    if (!m_updating)
        return;
    m_updating = false;
    cancelTimeout();
    if (m_source)
        m_source->stopUpdates();
}

void DesktopLocationManager::positionUpdated(const QGeoPositionInfo &info)
{
    // Fixes that arrive after a stop, and invalid ones, are ignored.
    if (!m_updating || !info.isValid())
        return;
    m_fixSinceStart = true;
    cancelTimeout();
    Location location;
    const QGeoCoordinate c = info.coordinate();
    location.coordinate = Coordinate { c.latitude(), c.longitude() };
    // Altitude is set only for a 3D coordinate.
    if (c.type() == QGeoCoordinate::Coordinate3D)
        location.altitude = c.altitude();
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        location.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    // If the source gives no valid timestamp, the current UTC time is used.
    location.timestamp = info.timestamp().isValid() ? info.timestamp() : QDateTime::currentDateTimeUtc();
    reportLocations({ location });
}

void DesktopLocationManager::sourceError(QGeoPositionInfoSource::Error error)
{
    if (!m_updating)
        return;
    switch (error) {
    case QGeoPositionInfoSource::NoError:
        return;
    case QGeoPositionInfoSource::AccessError:
        // Nothing more will come once access is refused.
        m_updating = false;
        if (m_source)
            m_source->stopUpdates();
        fail(Denied);
        return;
    case QGeoPositionInfoSource::ClosedError:
    case QGeoPositionInfoSource::UnknownSourceError:
    case QGeoPositionInfoSource::UpdateTimeoutError:
        // These errors are reported, but updates and m_updating stay as they are.
        fail(LocationUnknown);
        return;
    }
}

void DesktopLocationManager::fail(int code)
{
    cancelTimeout();
    reportError(code, describe(code));
}

void DesktopLocationManager::cancelTimeout()
{
    // The scheduler is held by QPointer; if it is gone, there is nothing to cancel.
    if (m_timeout && m_timeoutScheduler)
        m_timeoutScheduler->cancel(m_timeout);
    m_timeout = 0;
}
