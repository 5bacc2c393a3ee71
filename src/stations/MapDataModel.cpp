#include "stations/MapDataModel.h"

#include "foundation/Json.h"

#include <QJsonObject>

QString MapDataModel::field(const QJsonValue &item, const char *key)
{
    if (!item.isObject())
        return QStringLiteral("");
    const QJsonValue v = item.toObject().value(QLatin1String(key));
    if (v.isString() || v.isDouble() || v.isBool())
        return Json::text(v);
    return QStringLiteral("");
}

MapDataModel MapDataModel::initMapDataWithDictionary(const QJsonValue &value)
{
    MapDataModel m;
    m.isuse = field(value, "isuse");
    m.isGs = field(value, "isGs");
    m.alternatingPile = field(value, "alternatingPile");
    m.directPile = field(value, "directPile");
    m.feesStandard = field(value, "feesStandard");
    m.latitude = field(value, "latitude");
    m.longitude = field(value, "longitude");
    m.maxOutPower = field(value, "maxOutPower");
    m.maxOutVolt = field(value, "maxOutVolt");
    m.openingHour = field(value, "openingHour");
    m.parkingPlace = field(value, "parkingPlace");
    m.stakeAddr = field(value, "stakeAddr");
    m.stakeName = field(value, "stakeName");
    m.stakeTotal = field(value, "stakeTotal");
    m.chargeServiceFees = field(value, "chargeServiceFees");
    m.equipNo = field(value, "equipNo");
    m.isthird = field(value, "isthird");
    m.chargeStatus = field(value, "chargeStatus");
    m.stationCollectionId = field(value, "stationCollectionId");
    return m;
}
