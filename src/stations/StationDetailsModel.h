#pragma once

#include <QJsonValue>
#include <QString>

// One charging pile of a station, as the pile query returns it. Every field is text, never null.
class StationDetailsModel {
public:
    static StationDetailsModel initStationDetailsDataWithDictionary(const QJsonValue &value);

    QString equipNo, stakeNo, measureModel, equipStatusName, maxOutPower, maxOutVolt, chargeStatus, chargepoleStatus;
};
