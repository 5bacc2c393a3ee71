/*
 * Reads one station entry from its JSON object, each field through Json::text of the key with the
 * same name.
 */
#include "charging/ChongdianModel.h"

#include "foundation/Json.h"

ChongdianModel ChongdianModel::fromJson(const QJsonObject &o)
{
    ChongdianModel m;
    m.stakeName = Json::text(o.value(QLatin1String("stakeName")));
    m.stakeAddr = Json::text(o.value(QLatin1String("stakeAddr")));
    m.latitude = Json::text(o.value(QLatin1String("latitude")));
    m.longitude = Json::text(o.value(QLatin1String("longitude")));
    m.orderStartTime = Json::text(o.value(QLatin1String("orderStartTime")));
    m.num = Json::text(o.value(QLatin1String("num")));
    return m;
}
