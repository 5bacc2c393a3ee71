#pragma once

#include "device/Location.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// Position updates the way the phone platform gives them: start, a stream of fixes filtered by distance,
// stop, and errors with the platform's codes. Made through create() so tests can put in a double.
class LocationManager : public QObject {
    Q_OBJECT
public:
    enum ErrorCode {
        LocationUnknown = 0, // no position could be determined (yet)
        Denied = 1, // the user or the system refused access
    };
    enum class AuthorizationRequest { Always, WhenInUse };

    static constexpr double kDistanceFilterNone = -1.0;
    static constexpr double kDesiredAccuracyBest = -1.0;

    using Factory = std::function<LocationManager *(QObject *parent)>;
    // A new manager from the installed factory, else the desktop one.
    static LocationManager *create(QObject *parent);
    // Tests install a double here; an empty factory restores the desktop one.
    static void setFactory(Factory factory);

    ~LocationManager() override;

    // Minimum movement in metres between two reported fixes; kDistanceFilterNone reports every fix.
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }
    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }

    // A desktop has no permission prompt: the requests are only recorded, in order.
    void requestAlwaysAuthorization();
    void requestWhenInUseAuthorization();
    QList<AuthorizationRequest> authorizationRequests() const { return m_authorizationRequests; }

    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;
    virtual bool isUpdatingLocation() const = 0;

Q_SIGNALS:
    void didUpdateLocations(const QList<Location> &locations);
    void didFailWithError(int code, const QString &description);

protected:
    explicit LocationManager(QObject *parent = nullptr);

    // Applies the distance filter; emits nothing when every fix is too close to the last one reported.
    void reportLocations(const QList<Location> &locations);
    void reportError(int code, const QString &description);
    static QString describe(int code);

private:
    double m_distanceFilter = kDistanceFilterNone;
    double m_desiredAccuracy = kDesiredAccuracyBest;
    QList<AuthorizationRequest> m_authorizationRequests;
    bool m_hasReported = false;
    Coordinate m_lastReported;
};
