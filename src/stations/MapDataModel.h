#pragma once

#include <QJsonValue>
#include <QString>

// One charging station as the station list, filter and shake replies carry it. Every field is text.
class MapDataModel {
public:
    MapDataModel() = default;
    static MapDataModel initMapDataWithDictionary(const QJsonValue &value);

    QString equipNo, alternatingPile, directPile, feesStandard, latitude, longitude, maxOutPower, maxOutVolt,
        openingHour, parkingPlace, stakeAddr, stakeName, stakeTotal, chargeServiceFees, isGs, isthird, isuse,
        chargeStatus, stationCollectionId;
    // Never filled from a reply; null until someone sets them.
    QString measureModel, distance;

    // The reply rule for one key: a text as it is, a number in decimal, anything else "".
    static QString field(const QJsonValue &item, const char *key);
};
