// Station replies into records: every field follows the text rule, whatever the items hold.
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
    const QJsonArray items = reply->isArray() ? reply->toArray() : Json::array(Json::object(*reply).value("data"));
    for (const QJsonValue &item : items) {
        const MapDataModel m = MapDataModel::initMapDataWithDictionary(item);
        const QJsonValue name = item.toObject().value(QLatin1String("stakeName"));
        const bool scalar = name.isString() || name.isDouble() || name.isBool();
        FuzzInput::require(m.stakeName == (scalar ? Json::text(name) : QString()));
        FuzzInput::require(m.latitude == MapDataModel::field(item, "latitude"));
    }
    return 0;
}
