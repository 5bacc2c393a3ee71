#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

class QJsonObject;

// One charging station as the station list, filter and shake replies carry it. Every field is text.
class MapDataModel {
public:
    MapDataModel() = default;
    static MapDataModel initMapDataWithDictionary(const QJsonValue &value);
    // One record per object of a reply's list, in order; items that are not objects make none.
    static QList<MapDataModel> initMapDataWithArray(const QJsonValue &list);

    QString equipNo, alternatingPile, directPile, feesStandard, latitude, longitude, maxOutPower, maxOutVolt,
        openingHour, parkingPlace, stakeAddr, stakeName, stakeTotal, chargeServiceFees, isGs, isthird, isuse,
        chargeStatus, stationCollectionId;
    // Never filled from a reply; null until someone sets them.
    QString measureModel, distance;

    // The reply rule for one key: a text as it is, a number in decimal, anything else "".
    static QString field(const QJsonValue &item, const char *key);

private:
    class TextPool;
    static MapDataModel fromObject(const QJsonObject &object, TextPool *pool);
};
Q_DECLARE_TYPEINFO(MapDataModel, Q_RELOCATABLE_TYPE);
