#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

// The demo stations around Wangjing: the station list, clusters, the filter, shake-to-find and a driving route.
class StationBackend {
public:
    explicit StationBackend(const QJsonArray &stations);

    // The reply body for a station method, or nothing when the method is not one of ours.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args) const;
    // "/v3/direction/driving" in the map vendor's shape, or nothing for another path.
    std::optional<QJsonObject> handleMap(const QString &path, const QMap<QString, QString> &params) const;

private:
    struct Box {
        double minLon = -180, minLat = -90, maxLon = 180, maxLat = 90;
        bool contains(double lat, double lon) const;
    };
    static std::optional<Box> boxOf(const QJsonObject &args);
    static double number(const QJsonValue &v);
    // From (lat, lon) to the station, along the great circle.
    static double metresFrom(double lat, double lon, const QJsonObject &station);
    QJsonObject stakeList(const QJsonObject &args) const;
    QJsonObject clusters(const QJsonObject &args) const;
    QJsonObject filtered(const QJsonObject &args) const;
    QJsonObject nearest(const QJsonObject &args) const;
    static QJsonObject drivingRoute(const QString &origin, const QString &destination);

    QJsonArray m_stations;
};
