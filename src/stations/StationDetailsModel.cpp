#include "stations/StationDetailsModel.h"

#include "stations/MapDataModel.h"

StationDetailsModel StationDetailsModel::initStationDetailsDataWithDictionary(const QJsonValue &value)
{
    StationDetailsModel m;
    m.equipNo = MapDataModel::field(value, "equipNo");
    m.stakeNo = MapDataModel::field(value, "stakeNo");
    m.measureModel = MapDataModel::field(value, "measureModel");
    m.equipStatusName = MapDataModel::field(value, "equipStatusName");
    m.maxOutPower = MapDataModel::field(value, "maxOutPower");
    m.maxOutVolt = MapDataModel::field(value, "maxOutVolt");
    m.chargeStatus = MapDataModel::field(value, "chargeStatus");
    m.chargepoleStatus = MapDataModel::field(value, "chargepoleStatus");
    return m;
}
