// Station replies into records: one record per object item, in order, each field by the text rule.
#include "FuzzInput.h"
#include "foundation/Json.h"
#include "stations/MapDataModel.h"

#include <QJsonArray>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QJsonValue> reply = Json::parse(FuzzInput::bytes(data, size));
    if (!reply)
        return 0;
    const QJsonValue list = reply->isArray() ? *reply : Json::object(*reply).value(QLatin1String("data"));
    const QList<MapDataModel> records = MapDataModel::initMapDataWithArray(list);

    QList<QJsonObject> objects;
    for (const QJsonValue &item : Json::array(list)) {
        if (item.isObject())
            objects.append(item.toObject());
    }
    FuzzInput::require(records.size() == objects.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const MapDataModel one = MapDataModel::initMapDataWithDictionary(objects[i]);
        const QJsonValue name = objects[i].value(QLatin1String("stakeName"));
        const bool scalar = name.isString() || name.isDouble() || name.isBool();
        FuzzInput::require(records[i].stakeName == (scalar ? Json::text(name) : QString()));
        FuzzInput::require(records[i].latitude == one.latitude && records[i].equipNo == one.equipNo);
        FuzzInput::require(records[i].latitude == MapDataModel::field(objects[i], "latitude"));
    }
    return 0;
}
