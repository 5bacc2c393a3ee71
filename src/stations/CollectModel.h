#pragma once

#include <QJsonValue>
#include <QString>

// One favourite station of the favourites list.
class CollectModel {
public:
    static CollectModel fromDictionary(const QJsonValue &value);

    QString stakeName, openingHour, parkingPlace, chargeServiceFees, stakeAddr, alternatingPile, directPile;
    qint32 stationCollectionId = 0;
    QString latitude, longitude;
};
