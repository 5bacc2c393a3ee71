/*
 * Builds one favourite-station record from a JSON object, reading each text field through
 * MapDataModel::field and the collection id as a range-checked integer.
 */
#include "stations/CollectModel.h"

#include "foundation/Json.h"
#include "stations/MapDataModel.h"

#include <QJsonObject>
#include <limits>

CollectModel CollectModel::fromDictionary(const QJsonValue &value)
{
    CollectModel m;
    m.stakeName = MapDataModel::field(value, "stakeName");
    m.openingHour = MapDataModel::field(value, "openingHour");
    m.parkingPlace = MapDataModel::field(value, "parkingPlace");
    m.chargeServiceFees = MapDataModel::field(value, "chargeServiceFees");
    m.stakeAddr = MapDataModel::field(value, "stakeAddr");
    m.alternatingPile = MapDataModel::field(value, "alternatingPile");
    m.directPile = MapDataModel::field(value, "directPile");
    m.latitude = MapDataModel::field(value, "latitude");
    m.longitude = MapDataModel::field(value, "longitude");
    // The id may come as a number or as its text; out of range counts as none.
    const qint64 id = Json::integer(value.toObject().value(QLatin1String("stationCollectionId")));
    // Keeps only values a qint32 can hold: 3000000000 fails this check, and the id stays at its
    // default 0.
    if (id >= std::numeric_limits<qint32>::min() && id <= std::numeric_limits<qint32>::max())
        m.stationCollectionId = qint32(id);
    return m;
}
