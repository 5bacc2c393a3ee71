#include "stations/StationDetailsModel.h"

#include "foundation/Json.h"

namespace {
// A text as it is, a number as its decimal text; anything else (a Boolean too) and a missing key give "".
QString pileField(const QJsonValue &item, const char *key)
{
    if (!item.isObject())
        return QStringLiteral("");
    const QJsonValue v = item.toObject().value(QLatin1String(key));
    if (v.isString() || v.isDouble())
        return Json::text(v);
    return QStringLiteral("");
}
} // namespace

StationDetailsModel StationDetailsModel::initStationDetailsDataWithDictionary(const QJsonValue &value)
{
    StationDetailsModel m;
    m.equipNo = pileField(value, "equipNo");
    m.stakeNo = pileField(value, "stakeNo");
    m.measureModel = pileField(value, "measureModel");
    m.equipStatusName = pileField(value, "equipStatusName");
    m.maxOutPower = pileField(value, "maxOutPower");
    m.maxOutVolt = pileField(value, "maxOutVolt");
    m.chargeStatus = pileField(value, "chargeStatus");
    m.chargepoleStatus = pileField(value, "chargepoleStatus");
    return m;
}
