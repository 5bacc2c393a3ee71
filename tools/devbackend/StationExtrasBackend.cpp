/*
 * Serves the station-detail methods and the place search from a station array, a place array and
 * in-memory lists that later calls change. handleMethod picks one of six handlers by exact name.
 * Favourites live in m_favourites and error reports in m_corrections, so an addition shows up in
 * the next list call made to the same object. Favourites are matched by consNo and error reports
 * by consId, both taken from the arguments. Pile lists are generated from a station's pile counts
 * rather than stored, and the place search combines place records with stations whose name
 * matches.
 */
#include "StationExtrasBackend.h"

#include <QStringList>

namespace {
// The same envelope as the station methods, with a success message the caller can choose.
QJsonObject ok(const QJsonValue &data, const QString &message = QStringLiteral("成功"))
{
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("1")},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("data"), data}};
}

QJsonObject refused(const QString &message)
{
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("0")},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("data"), QJsonArray()}};
}

QString text(const QJsonValue &v)
{
    // Numbers become text with up to 12 significant digits, so 116.480983 stays as written;
    // strings pass through unchanged and other types give empty text.
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 12) : v.toString();
}

int count(const QJsonObject &station, const char *key)
{
    // A count stored as "2" or as 2 both read as 2; a missing or non-numeric count gives 0, and
    // the pile loops then add nothing.
    return text(station.value(QLatin1String(key))).toInt();
}
} // namespace

StationExtrasBackend::StationExtrasBackend(const QJsonArray &stations, const QJsonArray &places,
                                           const QJsonObject &account)
    : m_stations(stations)
    , m_places(places)
{
    // The demo account starts with two favourites, so the list has something to show.
    const QString consNo = account.value(QStringLiteral("consNo")).toString();
    // The stations at index 1 and 2 (not 0) become favourites with ids 12 and 13, because
    // m_nextFavourite starts at 12; a shorter array yields fewer favourites.
    for (int i = 1; i <= 2 && i < m_stations.size(); ++i)
        m_favourites.append({m_nextFavourite++, consNo, m_stations.at(i).toObject()});
}

std::optional<QJsonObject> StationExtrasBackend::handleMethod(const QString &method, const QJsonObject &args)
{
    // Exact-name dispatch; nullopt means none of the six names matched.
    if (method == QLatin1String("queryByStationName"))
        return piles(args);
    if (method == QLatin1String("queryChargeCollectionInfo"))
        return favourites(args);
    if (method == QLatin1String("collectionChargePoint"))
        return addFavourite(args);
    if (method == QLatin1String("cancleCollectionInfo"))
        return removeFavourites(args);
    if (method == QLatin1String("saveErrorCorrectionByChargePile"))
        return saveCorrection(args);
    if (method == QLatin1String("queryDealWithErrorChargePile"))
        return corrections(args);
    return std::nullopt;
}

QJsonObject StationExtrasBackend::piles(const QJsonObject &args) const
{
    const QString name = args.value(QStringLiteral("stakeName")).toString();
    QJsonObject station;
    // There is no break, so when several stations share a name the last one wins.
    for (const QJsonValue &s : m_stations)
        if (s.toObject().value(QStringLiteral("stakeName")).toString() == name)
            station = s.toObject();
    if (station.isEmpty())
        return refused(QStringLiteral("没有找到该充电站的充电桩"));
    // One pile a count, DC first; the states take turns so every colour shows.
    static const QStringList states{QStringLiteral("空闲"), QStringLiteral("使用"), QStringLiteral("故障"),
                                    QStringLiteral("离线"), QStringLiteral("空闲<br>可预约")};
    const QString equipNo = station.value(QStringLiteral("equipNo")).toString();
    QJsonArray out;
    int n = 0;
    auto add = [&](bool dc) {
        ++n;
        // Example: equipNo "E" with two DC piles and one AC pile gives E01 and E02 (DC), then E03
        // (AC). chargeStatus cycles through n % 3 as 1, 2, 0, and chargepoleStatus walks the five
        // states, starting again from the first at pile 6.
        out.append(QJsonObject{{QStringLiteral("equipNo"), QStringLiteral("%1%2").arg(equipNo).arg(n, 2, 10, QLatin1Char('0'))},
                               {QStringLiteral("stakeNo"), QString::number(n)},
                               {QStringLiteral("measureModel"), dc ? QStringLiteral("02") : QStringLiteral("01")},
                               {QStringLiteral("equipStatusName"), QStringLiteral("正常")},
                               {QStringLiteral("maxOutPower"), dc ? QStringLiteral("60") : QStringLiteral("7")},
                               {QStringLiteral("maxOutVolt"), dc ? QStringLiteral("750") : QStringLiteral("220")},
                               {QStringLiteral("chargeStatus"), QString::number(n % 3)},
                               {QStringLiteral("chargepoleStatus"), states.at((n - 1) % states.size())}});
    };
    for (int i = 0; i < count(station, "directPile"); ++i)
        add(true);
    for (int i = 0; i < count(station, "alternatingPile"); ++i)
        add(false);
    return ok(out);
}

QJsonObject StationExtrasBackend::favourites(const QJsonObject &args) const
{
    const QString consNo = args.value(QStringLiteral("consNo")).toString();
    // The search is a substring test on name or address after trimming; an empty search keeps
    // every favourite of this consNo.
    const QString search = args.value(QStringLiteral("stationSearch")).toString().trimmed();
    QJsonArray out;
    for (const Favourite &f : m_favourites) {
        if (f.consNo != consNo)
            continue;
        const QString name = f.station.value(QStringLiteral("stakeName")).toString();
        const QString address = f.station.value(QStringLiteral("stakeAddr")).toString();
        if (!search.isEmpty() && !name.contains(search) && !address.contains(search))
            continue;
        QJsonObject item = f.station;
        // The id is inserted here as a number, while addFavourite answers it as text.
        item.insert(QStringLiteral("stationCollectionId"), f.id);
        out.append(item);
    }
    // No match, including an unknown consNo, is refused instead of answered with an empty list.
    if (out.isEmpty())
        return refused(QStringLiteral("未找到收藏信息"));
    return ok(out);
}

QJsonObject StationExtrasBackend::stationByEquipNo(const QString &equipNo) const
{
    for (const QJsonValue &s : m_stations)
        if (s.toObject().value(QStringLiteral("equipNo")).toString() == equipNo)
            return s.toObject();
    return {};
}

QJsonObject StationExtrasBackend::addFavourite(const QJsonObject &args)
{
    const QString consNo = args.value(QStringLiteral("consNo")).toString();
    const QJsonObject station = stationByEquipNo(args.value(QStringLiteral("equipNo")).toString());
    if (station.isEmpty())
        return refused(QStringLiteral("没有这个充电站"));
    // The duplicate check compares the whole station object within the same consNo, so one station
    // can be a favourite of several accounts.
    for (const Favourite &f : std::as_const(m_favourites))
        if (f.consNo == consNo && f.station == station)
            return refused(QStringLiteral("已经收藏过了"));
    // Ids only grow, so a removed id is never handed out again.
    const int id = m_nextFavourite++;
    m_favourites.append({id, consNo, station});
    return ok(QJsonObject{{QStringLiteral("stationCollectionId"), QString::number(id)}}, QStringLiteral("收藏成功"));
}

QJsonObject StationExtrasBackend::removeFavourites(const QJsonObject &args)
{
    const QString consNo = args.value(QStringLiteral("consNo")).toString();
    // Several ids can be removed at once as comma-separated text such as "12,13". Ids are compared
    // as decimal text, so "012" matches nothing.
    const QStringList ids = args.value(QStringLiteral("stationCollectionId")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    const qsizetype before = m_favourites.size();
    m_favourites.removeIf([&](const Favourite &f) { return f.consNo == consNo && ids.contains(QString::number(f.id)); });
    // Success needs at least one removal; ids that belong to another consNo are left alone and
    // count as not found.
    if (m_favourites.size() == before)
        return refused(QStringLiteral("未找到收藏信息"));
    return ok(QJsonArray(), QStringLiteral("取消收藏成功"));
}

QJsonObject StationExtrasBackend::saveCorrection(const QJsonObject &args)
{
    // Only stakePointName is required; every other argument is stored as given.
    if (args.value(QStringLiteral("stakePointName")).toString().isEmpty())
        return refused(QStringLiteral("充电点不能为空"));
    QJsonObject record = args;
    // The stored record is the arguments plus a new id, the creation time in milliseconds since
    // the epoch as text, and handleStatus "0"; prepending keeps the newest record first.
    record.insert(QStringLiteral("errorRevoceryId"), QString::number(m_nextCorrection++));
    record.insert(QStringLiteral("createTime"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    record.insert(QStringLiteral("handleStatus"), QStringLiteral("0"));
    m_corrections.prepend(record);
    return ok(QJsonArray(), QStringLiteral("提交成功"));
}

QJsonObject StationExtrasBackend::corrections(const QJsonObject &args) const
{
    const QString consId = args.value(QStringLiteral("consId")).toString();
    QJsonArray out;
    // Unlike favourites(), finding no match answers success with an empty list.
    for (const QJsonObject &record : m_corrections)
        if (record.value(QStringLiteral("consId")).toString() == consId)
            out.append(record);
    return ok(out);
}

std::optional<QJsonObject> StationExtrasBackend::handleMap(const QString &path,
                                                           const QMap<QString, QString> &params) const
{
    // Only the suffix is matched, and blank keywords answer success with no results.
    if (!path.endsWith(QLatin1String("/place/text")))
        return std::nullopt;
    const QString keywords = params.value(QStringLiteral("keywords")).trimmed();
    QJsonArray pois;
    if (!keywords.isEmpty()) {
        for (const QJsonValue &p : m_places) {
            const QJsonObject o = p.toObject();
            // Places match on name, city or address substrings and are copied as stored. Stations
            // match only on name and are reshaped into place records whose location is
            // "longitude,latitude", with fixed region fields.
            if (o.value(QStringLiteral("name")).toString().contains(keywords) ||
                o.value(QStringLiteral("cityname")).toString().contains(keywords) ||
                o.value(QStringLiteral("address")).toString().contains(keywords))
                pois.append(o);
        }
        for (const QJsonValue &s : m_stations) {
            const QJsonObject o = s.toObject();
            const QString name = o.value(QStringLiteral("stakeName")).toString();
            if (!name.contains(keywords))
                continue;
            pois.append(QJsonObject{{QStringLiteral("name"), name},
                                    {QStringLiteral("location"), QStringLiteral("%1,%2").arg(text(o.value(QStringLiteral("longitude"))),
                                                                                            text(o.value(QStringLiteral("latitude"))))},
                                    {QStringLiteral("address"), o.value(QStringLiteral("stakeAddr"))},
                                    {QStringLiteral("pname"), QStringLiteral("北京市")},
                                    {QStringLiteral("cityname"), QStringLiteral("北京市")},
                                    {QStringLiteral("adname"), QStringLiteral("朝阳区")}});
        }
    }
    // count is the number of results returned, as text.
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("1")},
                       {QStringLiteral("info"), QStringLiteral("OK")},
                       {QStringLiteral("infocode"), QStringLiteral("10000")},
                       {QStringLiteral("count"), QString::number(pois.size())},
                       {QStringLiteral("pois"), pois}};
}
