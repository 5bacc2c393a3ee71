/*
 * Answers the station methods and the driving-route path from a fixed station array. handleMethod
 * picks one of four queries by exact name, and handleMap answers only paths ending in the driving
 * direction. Each query walks m_stations and reads coordinates through number(), so text and
 * numeric JSON both work, then wraps its result with ok() or refused(). Viewing boxes come from
 * two corner points, and distances come from the haversine helper. The route is built from the two
 * endpoints alone, with no station data, and no call changes any state.
 */
#include "StationBackend.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The success envelope: result "1" with the payload under data; refused() below gives result "0"
// with an empty data array, the shape the four station methods answer in.
QJsonObject ok(const QJsonValue &data)
{
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("1")},
                       {QStringLiteral("message"), QStringLiteral("成功")},
                       {QStringLiteral("data"), data}};
}

QJsonObject refused(const QString &message)
{
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("0")},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("data"), QJsonArray()}};
}

// Great-circle distance in metres (haversine on a sphere of the earth's mean radius).
double metresBetween(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRadius = 6371008.8, kRad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Clamping sqrt(a) to 1 keeps asin inside its domain when rounding pushes a just above 1.
    // Example: two points one degree of latitude apart give about 111195 metres.
    return 2 * kRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// Reads "lon,lat" text: exactly one comma is required and spaces around each number are allowed. A
// false return means either part failed to parse, though lon and lat may already have been
// written.
bool parseLonLat(const QString &text, double &lon, double &lat)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool a = false, b = false;
    lon = parts[0].trimmed().toDouble(&a);
    lat = parts[1].trimmed().toDouble(&b);
    return a && b;
}

QString lonLat(double lon, double lat)
{
    // Six decimals, the form used by the route's polyline points.
    return QString::asprintf("%.6f,%.6f", lon, lat);
}

// The turn from one leg into the next, read off the route itself: the sign of the cross product of the two
// directions (east and north in metres) says left or right, so the words match the line on the map.
QString turnBetween(double east1, double north1, double east2, double north2)
{
    // Example: heading east (1,0) and then north (0,1) gives cross 1, which takes the positive
    // branch; east and then south gives cross -1.
    const double cross = east1 * north2 - north1 * east2;
    const double dot = east1 * east2 + north1 * north2;
    const double size = std::hypot(east1, north1) * std::hypot(east2, north2);
    // A zero-length leg has no direction, so the answer is empty, which the caller reads as no
    // turn.
    if (size <= 0)
        return QString();
    // Collinear legs are told apart by the dot product: same direction or reversed. The tolerance
    // scales with the product of the lengths, so the result does not depend on leg size.
    if (std::abs(cross) <= 1e-9 * size)
        return dot > 0 ? QStringLiteral("直行") : QStringLiteral("左转调头");
    return cross > 0 ? QStringLiteral("左转") : QStringLiteral("右转");
}
} // namespace

StationBackend::StationBackend(const QJsonArray &stations)
    : m_stations(stations)
{
}

// Station and argument fields may be JSON strings or numbers; a non-numeric string or a missing
// value reads as 0.
double StationBackend::number(const QJsonValue &v)
{
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

bool StationBackend::Box::contains(double lat, double lon) const
{
    // Inclusive on all four edges, so a station lying exactly on the border counts as inside.
    return lat >= minLat && lat <= maxLat && lon >= minLon && lon <= maxLon;
}

std::optional<StationBackend::Box> StationBackend::boxOf(const QJsonObject &args)
{
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    // Both corners must parse. A missing or malformed corner means no box, which clusters()
    // refuses and filtered() treats as no area limit.
    if (!parseLonLat(args.value(QStringLiteral("pointOne")).toString(), lon1, lat1)
        || !parseLonLat(args.value(QStringLiteral("pointSecond")).toString(), lon2, lat2))
        return std::nullopt;
    // The corners are normalised so either diagonal works: pointOne "116.5,40.0" and pointSecond
    // "116.4,39.9" give minLon 116.4, minLat 39.9, maxLon 116.5, maxLat 40.0, in Box's field
    // order.
    return Box{std::min(lon1, lon2), std::min(lat1, lat2), std::max(lon1, lon2), std::max(lat1, lat2)};
}

std::optional<QJsonObject> StationBackend::handleMethod(const QString &method, const QJsonObject &args) const
{
    // Dispatch by exact method name; nullopt means the name is none of these four.
    if (method == QLatin1String("getStakeList"))
        return stakeList(args);
    if (method == QLatin1String("devPointCluster"))
        return clusters(args);
    if (method == QLatin1String("getFilterStationList"))
        return filtered(args);
    if (method == QLatin1String("getStakeInfoBySharkItOff"))
        return nearest(args);
    return std::nullopt;
}

double StationBackend::metresFrom(double lat, double lon, const QJsonObject &station)
{
    return metresBetween(lat, lon, number(station.value(QStringLiteral("latitude"))),
        number(station.value(QStringLiteral("longitude"))));
}

QJsonObject StationBackend::stakeList(const QJsonObject &args) const
{
    const QString model = args.value(QStringLiteral("measureModel")).toString();
    // A radius in kilometres keeps the stations around the given point; none keeps them all. Nearest first.
    const double radius = number(args.value(QStringLiteral("radius")));
    const double lat = number(args.value(QStringLiteral("latitude"))), lon = number(args.value(QStringLiteral("longitude")));
    QList<std::pair<double, QJsonObject>> kept;
    for (const QJsonValue &s : m_stations) {
        const QJsonObject o = s.toObject();
        // measureModel "02" keeps only stations with a positive directPile count, and "01" only
        // those with a positive alternatingPile count; any other value keeps both kinds.
        if (model == QLatin1String("02") && number(o.value(QStringLiteral("directPile"))) <= 0)
            continue;
        if (model == QLatin1String("01") && number(o.value(QStringLiteral("alternatingPile"))) <= 0)
            continue;
        const double metres = metresFrom(lat, lon, o);
        // Example: radius 3 keeps stations up to 3000 metres away, while a zero, negative or
        // missing radius turns the limit off. A missing latitude or longitude reads as 0, so
        // distances are then measured from (0,0).
        if (radius > 0 && metres > radius * 1000.0)
            continue;
        kept.append({ metres, o });
    }
    // A stable sort keeps the file order among stations at equal distance.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray out;
    for (const auto &station : std::as_const(kept))
        out.append(station.second);
    return ok(out);
}

QJsonObject StationBackend::clusters(const QJsonObject &args) const
{
    const auto box = boxOf(args);
    if (!box)
        return refused(QStringLiteral("参数错误"));
    // A 3 × 3 grid over the visible box; each non-empty cell is one cluster at its stations' mean position.
    constexpr int kCells = 3;
    // Example: a box 0.3 degrees wide gives cells 0.1 wide, so a station 0.25 east of minLon lands
    // in column 2.
    const double cellW = (box->maxLon - box->minLon) / kCells, cellH = (box->maxLat - box->minLat) / kCells;
    int count[kCells][kCells] = {};
    double sumLat[kCells][kCells] = {}, sumLon[kCells][kCells] = {};
    const QString model = args.value(QStringLiteral("measureModel")).toString();
    for (const QJsonValue &s : m_stations) {
        const QJsonObject o = s.toObject();
        const double lat = number(o.value(QStringLiteral("latitude"))), lon = number(o.value(QStringLiteral("longitude")));
        if (!box->contains(lat, lon))
            continue;
        if (model == QLatin1String("02") && number(o.value(QStringLiteral("directPile"))) <= 0)
            continue;
        if (model == QLatin1String("01") && number(o.value(QStringLiteral("alternatingPile"))) <= 0)
            continue;
        // The clamp puts a station lying exactly on the max edge, where the division gives kCells,
        // into the last cell.
        const int cx = std::clamp(int((lon - box->minLon) / cellW), 0, kCells - 1);
        const int cy = std::clamp(int((lat - box->minLat) / cellH), 0, kCells - 1);
        ++count[cx][cy];
        sumLat[cx][cy] += lat;
        sumLon[cx][cy] += lon;
    }
    QJsonArray out;
    // Cells are emitted column by column, from low to high longitude and within each column from
    // low to high latitude. Each cluster sits at the mean of its members, not at the cell centre.
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            if (count[x][y] > 0)
                out.append(QJsonObject{{QStringLiteral("itemCount"), count[x][y]},
                                       {QStringLiteral("latitude"), sumLat[x][y] / count[x][y]},
                                       {QStringLiteral("longitude"), sumLon[x][y] / count[x][y]}});
    return ok(out);
}

QJsonObject StationBackend::filtered(const QJsonObject &args) const
{
    const auto box = boxOf(args);
    const QString model = args.value(QStringLiteral("measureModel")).toString();
    const QString state = args.value(QStringLiteral("chargeStatus")).toString();
    QJsonArray out;
    for (const QJsonValue &s : m_stations) {
        const QJsonObject o = s.toObject();
        const double lat = number(o.value(QStringLiteral("latitude"))), lon = number(o.value(QStringLiteral("longitude")));
        // Unlike clusters(), a missing or bad corner pair does not refuse here; the area filter is
        // simply skipped.
        if (box && !box->contains(lat, lon))
            continue;
        if (model == QLatin1String("02") && number(o.value(QStringLiteral("directPile"))) <= 0)
            continue;
        if (model == QLatin1String("01") && number(o.value(QStringLiteral("alternatingPile"))) <= 0)
            continue;
        // The filter's "2" asks for idle stations; a station with a free pile has state "1".
        if (state == QLatin1String("2") && o.value(QStringLiteral("chargeStatus")).toString() != QLatin1String("1"))
            continue;
        out.append(o);
    }
    // An empty result is refused rather than answered with an empty list.
    if (out.isEmpty())
        return refused(QStringLiteral("没有符合条件的充电站"));
    return ok(out);
}

QJsonObject StationBackend::nearest(const QJsonObject &args) const
{
    const double lat = number(args.value(QStringLiteral("latitude")));
    const double lon = number(args.value(QStringLiteral("longitude")));
    QJsonObject best;
    // The start value lies above any real distance, so the first station becomes the best; the
    // strict comparison keeps the earliest station on ties.
    double bestD = 1e300;
    for (const QJsonValue &s : m_stations) {
        const QJsonObject o = s.toObject();
        const double d = metresFrom(lat, lon, o);
        if (d < bestD) {
            bestD = d;
            best = o;
        }
    }
    // best stays empty when the array holds no stations, which gives the refusal.
    if (best.isEmpty())
        return refused(QStringLiteral("附近没有充电站"));
    return ok(best);
}

std::optional<QJsonObject> StationBackend::handleMap(const QString &path, const QMap<QString, QString> &params) const
{
    // Only the suffix is matched, so any prefix before it is accepted; origin and destination are
    // "lon,lat" query parameters.
    if (!path.endsWith(QLatin1String("/direction/driving")))
        return std::nullopt;
    return drivingRoute(params.value(QStringLiteral("origin")), params.value(QStringLiteral("destination")));
}

QJsonObject StationBackend::drivingRoute(const QString &origin, const QString &destination)
{
    double lon0 = 0, lat0 = 0, lon1 = 0, lat1 = 0;
    // Unparseable endpoints get a vendor-style failure object instead of a route.
    if (!parseLonLat(origin, lon0, lat0) || !parseLonLat(destination, lon1, lat1))
        return QJsonObject{{QStringLiteral("status"), QStringLiteral("0")},
                           {QStringLiteral("info"), QStringLiteral("INVALID_PARAMS")},
                           {QStringLiteral("infocode"), QStringLiteral("20000")}};
    // A city-block route: along the longitude and the latitude in turns, five legs, each with a couple of points
    // along it. Which way each turn goes depends on where the destination lies.
    struct Leg {
        double lonShare, latShare;
    };
    // The longitude shares add up to 1.0 (0.4+0.3+0.3) and so do the latitude shares (0.5+0.5), so
    // the five legs alternate axes and end exactly at the destination.
    const Leg legs[] = {{0.4, 0.0}, {0.0, 0.5}, {0.3, 0.0}, {0.0, 0.5}, {0.3, 0.0}};
    constexpr int kLegs = int(std::size(legs));
    // One street name per leg, taken by index.
    const char *roads[] = {"阜通东大街", "望京街", "广顺北大街", "湖光中街", "利泽西街"};
    const double dLon = lon1 - lon0, dLat = lat1 - lat0;
    // Rough metres per degree. A degree of longitude shrinks with the cosine of the origin's
    // latitude: about 85000 metres at 40 degrees.
    const double metresPerLat = 111000.0, metresPerLon = 111000.0 * std::cos(lat0 * std::numbers::pi / 180.0);
    // Each leg's direction in metres east and north; a leg of no length turns nothing.
    double east[kLegs], north[kLegs];
    // The directions are computed up front so each leg can look ahead to the next moving leg. When
    // dLon or dLat is zero, every leg along that axis has zero length.
    for (int i = 0; i < kLegs; ++i) {
        east[i] = dLon * legs[i].lonShare * metresPerLon;
        north[i] = dLat * legs[i].latShare * metresPerLat;
    }
    QJsonArray steps;
    double lon = lon0, lat = lat0;
    int total = 0;
    for (int i = 0; i < kLegs; ++i) {
        const double nextLon = lon + dLon * legs[i].lonShare, nextLat = lat + dLat * legs[i].latShare;
        QStringList points;
        // Three points per leg (start, midpoint and end), so consecutive legs share the point
        // where they join.
        for (int k = 0; k <= 2; ++k)
            points << lonLat(lon + (nextLon - lon) * k / 2.0, lat + (nextLat - lat) * k / 2.0);
        // Example: with dLon 0.01 at latitude 40, the first leg spans 0.004 degrees, which is
        // about 340 metres.
        const int metres = int(std::lround(std::hypot((nextLon - lon) * metresPerLon, (nextLat - lat) * metresPerLat)));
        total += metres;
        // A leg along longitude is labelled by the sign of dLon and a leg along latitude by the
        // sign of dLat; zero counts as the positive direction.
        const QString heading = legs[i].lonShare != 0 ? (dLon >= 0 ? QStringLiteral("东") : QStringLiteral("西"))
                                                      : (dLat >= 0 ? QStringLiteral("北") : QStringLiteral("南"));
        // The turn at this leg's end into the next leg that goes anywhere; none after the last.
        QString action;
        // Zero-length legs ahead are skipped. If the current leg has zero length or no later leg
        // moves, action stays empty and this leg gets the arrival wording.
        for (int j = i + 1; j < kLegs && action.isEmpty() && (east[i] != 0 || north[i] != 0); ++j)
            if (east[j] != 0 || north[j] != 0)
                action = turnBetween(east[i], north[i], east[j], north[j]);
        const QString road = QString::fromUtf8(roads[i]);
        const QString instruction = action.isEmpty()
                                        ? QStringLiteral("沿%1向%2行驶%3米到达目的地").arg(road, heading).arg(metres)
                                        : QStringLiteral("沿%1向%2行驶%3米%4").arg(road, heading).arg(metres).arg(action);
        // duration is metres / 8 in whole units with a floor of 1, so 340 metres gives 42.
        // assistant_action is filled only on a step with no turn.
        steps.append(QJsonObject{{QStringLiteral("instruction"), instruction},
                                 {QStringLiteral("orientation"), heading},
                                 {QStringLiteral("road"), road},
                                 {QStringLiteral("distance"), QString::number(metres)},
                                 {QStringLiteral("duration"), QString::number(std::max(1, metres / 8))},
                                 {QStringLiteral("polyline"), points.join(QLatin1Char(';'))},
                                 {QStringLiteral("action"), action},
                                 {QStringLiteral("assistant_action"), action.isEmpty() ? QStringLiteral("到达目的地") : QString()}});
        lon = nextLon;
        lat = nextLat;
    }
    // The total adds up the rounded leg lengths, so it equals the sum of the step distances; the
    // remaining path fields are fixed values.
    const QJsonObject path{{QStringLiteral("distance"), QString::number(total)},
                           {QStringLiteral("duration"), QString::number(std::max(1, total / 8))},
                           {QStringLiteral("strategy"), QStringLiteral("速度最快")},
                           {QStringLiteral("tolls"), QStringLiteral("0")},
                           {QStringLiteral("traffic_lights"), QStringLiteral("4")},
                           {QStringLiteral("steps"), steps}};
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("1")},
                       {QStringLiteral("info"), QStringLiteral("OK")},
                       {QStringLiteral("infocode"), QStringLiteral("10000")},
                       {QStringLiteral("count"), QStringLiteral("1")},
                       {QStringLiteral("route"), QJsonObject{{QStringLiteral("origin"), origin},
                                                             {QStringLiteral("destination"), destination},
                                                             {QStringLiteral("paths"), QJsonArray{path}}}}};
}
