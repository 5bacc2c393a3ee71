#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The demo data behind the station pages that follow the map: a station's piles, favourites, error reports and
// their records, the real-name contact the report form asks for, and the map vendor's place search.
class StationExtrasBackend {
public:
    StationExtrasBackend(const QJsonArray &stations, const QJsonArray &places, const QJsonObject &account);

    // The reply body for one of these methods, or nothing when the method is not one of them.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args);
    // "/v3/place/text" in the map vendor's shape, or nothing for another path.
    std::optional<QJsonObject> handleMap(const QString &path, const QMap<QString, QString> &params) const;

private:
    QJsonObject piles(const QJsonObject &args) const;
    QJsonObject favourites(const QJsonObject &args) const;
    QJsonObject addFavourite(const QJsonObject &args);
    QJsonObject removeFavourites(const QJsonObject &args);
    QJsonObject saveCorrection(const QJsonObject &args);
    QJsonObject corrections(const QJsonObject &args) const;
    QJsonObject stationByEquipNo(const QString &equipNo) const;

    struct Favourite {
        int id;
        QString consNo;
        QJsonObject station;
    };

    QJsonArray m_stations;
    QJsonArray m_places;
    QList<Favourite> m_favourites;
    int m_nextFavourite = 12;
    QList<QJsonObject> m_corrections;
    int m_nextCorrection = 1;
};
