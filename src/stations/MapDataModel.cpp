#include "stations/MapDataModel.h"

#include "foundation/Json.h"

#include <QHash>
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
    // Every listed field is "" until the reply gives it a text, a number or a Boolean.
    MapDataModel m;
    for (QString *f : {&m.isuse, &m.isGs, &m.alternatingPile, &m.directPile, &m.feesStandard, &m.latitude,
                       &m.longitude, &m.maxOutPower, &m.maxOutVolt, &m.openingHour, &m.parkingPlace, &m.stakeAddr,
                       &m.stakeName, &m.stakeTotal, &m.chargeServiceFees, &m.equipNo, &m.isthird, &m.chargeStatus,
                       &m.stationCollectionId})
        *f = QLatin1String("");
    if (!value.isObject())
        return m;
    using Field = QString MapDataModel::*;
    static const QHash<QString, Field> fields = {
        {QStringLiteral("isuse"), &MapDataModel::isuse},
        {QStringLiteral("isGs"), &MapDataModel::isGs},
        {QStringLiteral("alternatingPile"), &MapDataModel::alternatingPile},
        {QStringLiteral("directPile"), &MapDataModel::directPile},
        {QStringLiteral("feesStandard"), &MapDataModel::feesStandard},
        {QStringLiteral("latitude"), &MapDataModel::latitude},
        {QStringLiteral("longitude"), &MapDataModel::longitude},
        {QStringLiteral("maxOutPower"), &MapDataModel::maxOutPower},
        {QStringLiteral("maxOutVolt"), &MapDataModel::maxOutVolt},
        {QStringLiteral("openingHour"), &MapDataModel::openingHour},
        {QStringLiteral("parkingPlace"), &MapDataModel::parkingPlace},
        {QStringLiteral("stakeAddr"), &MapDataModel::stakeAddr},
        {QStringLiteral("stakeName"), &MapDataModel::stakeName},
        {QStringLiteral("stakeTotal"), &MapDataModel::stakeTotal},
        {QStringLiteral("chargeServiceFees"), &MapDataModel::chargeServiceFees},
        {QStringLiteral("equipNo"), &MapDataModel::equipNo},
        {QStringLiteral("isthird"), &MapDataModel::isthird},
        {QStringLiteral("chargeStatus"), &MapDataModel::chargeStatus},
        {QStringLiteral("stationCollectionId"), &MapDataModel::stationCollectionId},
    };
    // One pass over the reply's members; keys without a field are ignored.
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto field = fields.constFind(it.key());
        if (field == fields.cend())
            continue;
        const QJsonValue v = it.value();
        if (v.isString())
            m.*(*field) = v.toString();
        else if (v.isDouble() || v.isBool())
            m.*(*field) = Json::text(v);
    }
    return m;
}
