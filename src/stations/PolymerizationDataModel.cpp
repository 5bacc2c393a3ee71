/*
 * Builds a cluster record by reading its count and coordinates as text through MapDataModel's
 * field helper.
 */
#include "stations/PolymerizationDataModel.h"

#include "stations/MapDataModel.h"

PolymerizationDataModel PolymerizationDataModel::initPolymerizationDataWithDictionary(const QJsonValue &value)
{
    PolymerizationDataModel m;
    m.itemCount = MapDataModel::field(value, "itemCount");
    m.latitude = MapDataModel::field(value, "latitude");
    m.longitude = MapDataModel::field(value, "longitude");
    return m;
}
