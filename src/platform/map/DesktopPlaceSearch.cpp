/*
 * Sends a place search to the map web service through the shared HttpClient and turns its JSON
 * reply into MapPOI values. search builds the query from the request. On a reply it hands the JSON
 * to poisFromReply and emits searchDone or searchFailed. Both signals carry the request that
 * started the search, so overlapping searches can be told apart. poisFromReply is static and can
 * be fed a reply directly.
 */
#include "map/DesktopPlaceSearch.h"

#include "foundation/Json.h"
#include "map/MapServiceConfig.h"
#include "net/HttpClient.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// The service writes [] where it has nothing for a field.
QString text(const QJsonValue &value)
{
    // A number becomes its text; an array, object or null gives an empty text.
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString();
}

// "lon,lat"; anything else gives (0, 0), which no screen lets anyone choose.
Coordinate location(const QString &lonLat)
{
    // "116.397,39.909" gives longitude 116.397 and latitude 39.909: the service puts longitude
    // first.
    const QStringList parts = lonLat.split(QLatin1Char(','));
    if (parts.size() != 2)
        return {};
    bool okLon = false, okLat = false;
    const double lon = parts.at(0).trimmed().toDouble(&okLon);
    const double lat = parts.at(1).trimmed().toDouble(&okLat);
    if (!okLon || !okLat)
        return {};
    // Coordinate takes latitude before longitude, so the order flips here.
    return Coordinate { lat, lon };
}
} // namespace

DesktopPlaceSearch::DesktopPlaceSearch(QObject *parent)
    : PlaceSearch(parent)
{
}

void DesktopPlaceSearch::search(const PlaceSearchRequest &request)
{
    HttpClient::Parameters params {
        { QStringLiteral("keywords"), request.keywords },
        { QStringLiteral("key"), MapServiceConfig::key() },
        { QStringLiteral("extensions"), request.requireExtension ? QStringLiteral("all") : QStringLiteral("base") },
        { QStringLiteral("offset"), QString::number(request.offset) },
        { QStringLiteral("page"), QString::number(request.page) },
        { QStringLiteral("output"), QStringLiteral("json") },
    };
    // The city is sent only when the request names one.
    if (!request.city.isEmpty())
        params.insert(QStringLiteral("city"), request.city);
    // The request is copied into both callbacks so each signal reports its own search.
    HttpClient::shared()->get(
        MapServiceConfig::baseUrl() + QStringLiteral("/v3/place/text"), params, this,
        [this, request](HttpOperation *, const QJsonValue &reply) {
            QString error;
            const QList<MapPOI> pois = poisFromReply(reply, &error);
            // A reply that arrived but carries a failed status is reported as searchFailed.
            if (error.isEmpty())
                Q_EMIT searchDone(request, pois);
            else
                Q_EMIT searchFailed(request, error);
        },
        [this, request](HttpOperation *, const HttpError &error) {
            // An empty transport error text is replaced with a fixed one.
            Q_EMIT searchFailed(
                request, error.description.isEmpty() ? QStringLiteral("place search failed") : error.description);
        });
}

QList<MapPOI> DesktopPlaceSearch::poisFromReply(const QJsonValue &reply, QString *error)
{
    const QJsonObject root = reply.toObject();
    const QJsonValue status = root.value(QStringLiteral("status"));
    // Status counts as success only as the text "1" or the number 1; a missing status reads as 0
    // and fails.
    const bool ok = status.isString() ? status.toString() == QLatin1String("1") : status.toInt() == 1;
    if (!ok) {
        const QString info = text(root.value(QStringLiteral("info")));
        *error = info.isEmpty() ? QStringLiteral("place search failed") : info;
        return {};
    }
    QList<MapPOI> pois;
    for (const QJsonObject &o : Json::objects(root.value(QStringLiteral("pois")))) {
        MapPOI poi;
        poi.name = text(o.value(QStringLiteral("name")));
        // A missing or malformed location leaves the POI at (0, 0).
        poi.location = location(text(o.value(QStringLiteral("location"))));
        poi.address = text(o.value(QStringLiteral("address")));
        poi.province = text(o.value(QStringLiteral("pname")));
        poi.city = text(o.value(QStringLiteral("cityname")));
        poi.district = text(o.value(QStringLiteral("adname")));
        pois << poi;
    }
    // Cleared on success so a caller testing isEmpty gets the right answer whatever it passed in.
    error->clear();
    return pois;
}
