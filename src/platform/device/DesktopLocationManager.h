#pragma once

#include "device/LocationManager.h"
#include "foundation/Scheduler.h"

#include <QGeoPositionInfoSource>
#include <QPointer>
#include <functional>

// Positions from Qt Positioning: geoclue2 on a desktop, or an NMEA file replayed for development.
class DesktopLocationManager : public LocationManager {
    Q_OBJECT
public:
    // Takes the source over; nullptr stands for a machine without any position source.
    explicit DesktopLocationManager(QGeoPositionInfoSource *source, QObject *parent = nullptr);
    // The source is made at the first start, once the first frame is out: looking for one loads the position
    // back ends and asks the system bus.
    explicit DesktopLocationManager(std::function<QGeoPositionInfoSource *()> makeSource, QObject *parent = nullptr);
    ~DesktopLocationManager() override;

    // The NMEA file named by AMPORA_NMEA_FILE replayed in simulation mode, else the system's default
    // source; nullptr when there is none.
    static QGeoPositionInfoSource *defaultSource();

    // Error 0 once when no fix has come this long after a start; the source keeps trying.
    void setFirstFixTimeoutMs(int ms) { m_firstFixTimeoutMs = ms; }
    int firstFixTimeoutMs() const { return m_firstFixTimeoutMs; }

    QGeoPositionInfoSource *source() const { return m_source; }

    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;
    bool isUpdatingLocation() const override { return m_updating; }

private:
    void adopt(QGeoPositionInfoSource *source);
    void startSource();
    void positionUpdated(const QGeoPositionInfo &info);
    void sourceError(QGeoPositionInfoSource::Error error);
    void fail(int code);
    void cancelTimeout();

    std::function<QGeoPositionInfoSource *()> m_makeSource;
    QPointer<QGeoPositionInfoSource> m_source;
    bool m_awaitingSource = false;
    bool m_updating = false;
    bool m_fixSinceStart = false;
    int m_firstFixTimeoutMs = 10000;
    Scheduler::TimerId m_timeout = 0;
    QPointer<Scheduler> m_timeoutScheduler;
};
