/*
 * Turns the route service's JSON reply into a NaviRoute. The status must read as "1"; then only
 * the first path is used: its distance and duration, and for each step its texts, numbers and
 * parsed polyline, which is also appended to the route-wide polyline. The helpers read values
 * leniently, since numbers may come as strings or doubles and any other shape becomes empty or
 * zero. Any failure fills the optional error and returns nullopt.
 */
#include "map/NaviRoute.h"

#include "foundation/Json.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// The service sends numbers as texts; an empty array stands for an absent value.
QString text(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return {};
}

int number(const QJsonValue &v)
{
    // Goes through text so "350" and 350 both give 350; an empty array or unparsable text gives 0,
    // and "12.7" truncates to 12.
    return int(text(v).toDouble());
}

void fail(NaviError *error, NaviError::Kind kind, int code, const QString &message)
{
    // The error out-parameter may be null when the caller only needs the nullopt.
    if (error)
        *error = NaviError { kind, code, message };
}
} // namespace

QList<Coordinate> NaviRoute::parsePolyline(const QString &polyline)
{
    QList<Coordinate> out;
    // Empty pieces, such as from a trailing ";" or a doubled separator, are dropped before
    // pairing.
    const auto pairs = QStringView(polyline).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QStringView pair : pairs) {
        const auto parts = pair.split(QLatin1Char(','));
        if (parts.size() != 2)
            continue;
        bool okLon = false;
        bool okLat = false;
        const double lon = parts[0].trimmed().toDouble(&okLon);
        const double lat = parts[1].trimmed().toDouble(&okLat);
        // The text is lon first but Coordinate takes lat first. "116.4,39.9" gives lat 39.9, lon
        // 116.4; a swapped "39.9,116.4" puts 116.4 in lat and the pair is dropped.
        if (okLon && okLat && lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180)
            out.append(Coordinate { lat, lon });
    }
    return out;
}

std::optional<NaviRoute> NaviRoute::fromReply(const QJsonValue &reply, NaviError *error)
{
    const QJsonObject root = reply.toObject();
    const QString status = text(root.value(QLatin1String("status")));
    if (status != QLatin1String("1")) {
        fail(error, NaviError::Service, number(root.value(QLatin1String("infocode"))),
            text(root.value(QLatin1String("info"))));
        return std::nullopt;
    }
    const QJsonArray paths = root.value(QLatin1String("route")).toObject().value(QLatin1String("paths")).toArray();
    if (paths.isEmpty() || !paths.first().isObject()) {
        fail(error, NaviError::NoRoute, 0, QStringLiteral("no path"));
        return std::nullopt;
    }
    const QJsonObject path = paths.first().toObject();
    NaviRoute route;
    route.distance = number(path.value(QLatin1String("distance")));
    route.duration = number(path.value(QLatin1String("duration")));
    for (const QJsonObject &o : Json::objects(path.value(QLatin1String("steps")))) {
        NaviStep step;
        step.instruction = text(o.value(QLatin1String("instruction")));
        step.road = text(o.value(QLatin1String("road")));
        step.action = text(o.value(QLatin1String("action")));
        step.distance = number(o.value(QLatin1String("distance")));
        step.duration = number(o.value(QLatin1String("duration")));
        step.polyline = parsePolyline(text(o.value(QLatin1String("polyline"))));
        for (const Coordinate &c : step.polyline) {
            // Steps share their joining point: when step A ends at P and step B starts at P, P is
            // appended only once.
            if (route.polyline.isEmpty() || route.polyline.last() != c)
                route.polyline.append(c);
        }
        route.steps.append(step);
    }
    // Also rejects a reply whose steps exist but whose polylines all failed to parse, since
    // isEmpty checks the joined polyline too.
    if (route.isEmpty()) {
        fail(error, NaviError::NoRoute, 0, QStringLiteral("no steps"));
        return std::nullopt;
    }
    return route;
}
