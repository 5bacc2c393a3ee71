/*
 * Reverse geocodes a coordinate through the map web service and turns the reply into at most one
 * Placemark. create() calls the factory installed with setFactory when there is one, otherwise it
 * builds a plain Geocoder. reverseGeocodeLocation sends the request through the shared HttpClient
 * and keeps the operation in m_operation, which isGeocoding reads. It feeds the reply to the
 * static placemarksFromReply and passes the placemarks and error to the completion.
 */
#include "map/Geocoder.h"

#include "map/MapServiceConfig.h"
#include "net/HttpClient.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

namespace {
Geocoder::Factory &installedFactory()
{
    // Empty until setFactory is called.
    static Geocoder::Factory factory;
    return factory;
}

// The service writes [] (or {}) where it has nothing for a field.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString();
}

void insertIfPresent(QVariantMap &map, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}
} // namespace

Geocoder *Geocoder::create(QObject *parent)
{
    // An empty std::function tests false, so an empty factory falls through to the web-service
    // geocoder.
    if (const Factory &factory = installedFactory())
        return factory(parent);
    return new Geocoder(parent);
}

void Geocoder::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

Geocoder::Geocoder(QObject *parent)
    : QObject(parent)
{
}

Geocoder::~Geocoder() = default;

void Geocoder::reverseGeocodeLocation(const Coordinate &coordinate, const QObject *context, Completion completion)
{
    const HttpClient::Parameters params {
        { QStringLiteral("location"),
            QStringLiteral("%1,%2").arg(coordinate.longitude, 0, 'f', 6).arg(coordinate.latitude, 0, 'f', 6) },
        { QStringLiteral("key"), MapServiceConfig::key() },
        { QStringLiteral("output"), QStringLiteral("json") },
    };
    // Both callbacks share this one completion.
    auto done = std::make_shared<Completion>(std::move(completion));
    // A new call replaces the pointer to any earlier operation; the QPointer goes null once the
    // operation is destroyed, which ends isGeocoding.
    m_operation = HttpClient::shared()->get(
        MapServiceConfig::baseUrl() + QStringLiteral("/v3/geocode/regeo"), params, context,
        [done, coordinate](HttpOperation *, const QJsonValue &reply) {
            QString error;
            const QList<Placemark> placemarks = placemarksFromReply(reply, coordinate, &error);
            (*done)(placemarks, error);
        },
        [done](HttpOperation *, const HttpError &error) {
            (*done)({}, error.description.isEmpty() ? QStringLiteral("reverse geocoding failed") : error.description);
        });
}

QList<Placemark> Geocoder::placemarksFromReply(const QJsonValue &reply, const Coordinate &coordinate, QString *error)
{
    const QJsonObject root = reply.toObject();
    const QJsonValue status = root.value(QStringLiteral("status"));
    // The same status rule as place search: "1" as text or the number 1.
    const bool ok = status.isString() ? status.toString() == QLatin1String("1") : status.toInt() == 1;
    if (!ok) {
        const QString info = text(root.value(QStringLiteral("info")));
        *error = info.isEmpty() ? QStringLiteral("reverse geocoding failed") : info;
        return {};
    }
    const QJsonObject regeo = root.value(QStringLiteral("regeocode")).toObject();
    const QString formatted = text(regeo.value(QStringLiteral("formatted_address")));
    // A successful status with no regeocode object or no formatted address is reported as "no
    // result".
    if (regeo.isEmpty() || formatted.isEmpty()) {
        *error = QStringLiteral("no result");
        return {};
    }
    const QJsonObject parts = regeo.value(QStringLiteral("addressComponent")).toObject();
    const QJsonObject streetNumber = parts.value(QStringLiteral("streetNumber")).toObject();
    const QString street = text(streetNumber.value(QStringLiteral("street")));
    const QString number = text(streetNumber.value(QStringLiteral("number")));

    Placemark placemark;
    placemark.name = formatted;
    placemark.location = coordinate;
    QVariantMap &address = placemark.addressDictionary;
    // Name, State, City and SubLocality are always inserted, even as empty texts; Country only
    // when present.
    address.insert(QStringLiteral("Name"), formatted);
    address.insert(QStringLiteral("State"), text(parts.value(QStringLiteral("province"))));
    address.insert(QStringLiteral("City"), text(parts.value(QStringLiteral("city"))));
    address.insert(QStringLiteral("SubLocality"), text(parts.value(QStringLiteral("district"))));
    insertIfPresent(address, QStringLiteral("Country"), text(parts.value(QStringLiteral("country"))));
    // Without a street none of the three street keys appear, even when a number was given.
    if (!street.isEmpty()) {
        address.insert(QStringLiteral("Thoroughfare"), street);
        insertIfPresent(address, QStringLiteral("SubThoroughfare"), number);
        // The two parts are joined with nothing between: "Road" and "8" give "Road8".
        address.insert(QStringLiteral("Street"), street + number);
    }
    error->clear();
    return { placemark };
}
