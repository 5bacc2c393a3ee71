#pragma once

#include "map/Coordinate.h"
#include "map/Placemark.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class HttpOperation;
class QJsonValue;

// Reverse geocoding through the map vendor's web service ("/v3/geocode/regeo"). Made through create() so
// tests can put in a double.
class Geocoder : public QObject {
    Q_OBJECT
public:
    // Placemarks and an empty error, or no placemarks and the reason.
    using Completion = std::function<void(const QList<Placemark> &placemarks, const QString &error)>;
    using Factory = std::function<Geocoder *(QObject *parent)>;

    static Geocoder *create(QObject *parent);
    // An empty factory restores the web-service geocoder.
    static void setFactory(Factory factory);

    explicit Geocoder(QObject *parent = nullptr);
    ~Geocoder() override;

    // The completion runs once on the main thread, and not at all once context is gone.
    virtual void reverseGeocodeLocation(const Coordinate &coordinate, const QObject *context, Completion completion);
    bool isGeocoding() const { return !m_operation.isNull(); }

    // Reads the service's JSON reply; the error is empty on success.
    static QList<Placemark> placemarksFromReply(const QJsonValue &reply, const Coordinate &coordinate, QString *error);

private:
    QPointer<HttpOperation> m_operation;
};
