// Station list replies into records, two ways that must agree: straight from the bytes (simdjson, the path the map
// screen takes) and through the app's JSON reader (Qt). Whenever Qt takes the body as an object, the bytes path gives
// the same "result", "message" and records field by field; when Qt refuses it (invalid UTF-8, bad syntax, a number
// out of range, not an object), the bytes path refuses it too. simdjson refusing what Qt takes (a lone surrogate
// escape, a byte order mark, nesting past its depth) is left to Qt inside the bytes path, so it never shows. The
// bytes path also gives the same wherever the body sits: in a block of its own size, with room behind it, with room
// only in front of it (after a remove() at the start), or in memory it does not own.
#include "FuzzInput.h"
#include "foundation/Json.h"
#include "stations/MapDataModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {
bool same(const QString &a, const QString &b)
{
    return a == b && a.isNull() == b.isNull();
}

bool same(const MapDataModel &a, const MapDataModel &b)
{
    const QString MapDataModel::*fields[] = {
        &MapDataModel::equipNo,
        &MapDataModel::alternatingPile,
        &MapDataModel::directPile,
        &MapDataModel::feesStandard,
        &MapDataModel::latitude,
        &MapDataModel::longitude,
        &MapDataModel::maxOutPower,
        &MapDataModel::maxOutVolt,
        &MapDataModel::openingHour,
        &MapDataModel::parkingPlace,
        &MapDataModel::stakeAddr,
        &MapDataModel::stakeName,
        &MapDataModel::stakeTotal,
        &MapDataModel::chargeServiceFees,
        &MapDataModel::isGs,
        &MapDataModel::isthird,
        &MapDataModel::isuse,
        &MapDataModel::chargeStatus,
        &MapDataModel::stationCollectionId,
        &MapDataModel::measureModel,
        &MapDataModel::distance,
    };
    for (const auto field : fields) {
        if (!same(a.*field, b.*field))
            return false;
    }
    return true;
}

bool same(const std::optional<MapDataModel::ListReply> &a, const std::optional<MapDataModel::ListReply> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (!same(a->result, b->result) || !same(a->message, b->message) || a->data.size() != b->data.size())
        return false;
    for (qsizetype i = 0; i < a->data.size(); ++i) {
        if (!same(a->data[i], b->data[i]))
            return false;
    }
    return true;
}

// The body's bytes in other places of their block.
QByteArray withRoomBehind(const QByteArray &body)
{
    QByteArray moved(body.constData(), body.size());
    moved.reserve(body.size() + 128);
    return moved;
}

QByteArray withRoomInFront(const QByteArray &body)
{
    constexpr qsizetype kFront = 256;
    QByteArray moved(kFront + body.size(), Qt::Uninitialized);
    std::memcpy(moved.data() + kFront, body.constData(), size_t(body.size()));
    moved.remove(0, kFront);
    return moved;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = FuzzInput::bytes(data, size);
    // One reader for every input, as the map screen keeps one: nothing of a reply may show in the next.
    static MapDataModel::ListReader reader;
    const std::optional<MapDataModel::ListReply> raw = reader.read(body);
    FuzzInput::require(body.capacity() == body.size());
    FuzzInput::require(same(reader.read(withRoomBehind(body)), raw));
    QByteArray inFront = withRoomInFront(body);
    FuzzInput::require(
        body.isEmpty() || (inFront.capacity() - inFront.size() >= 256 && inFront.data_ptr().freeSpaceAtEnd() == 0));
    FuzzInput::require(same(reader.read(inFront), raw));
    FuzzInput::require(same(reader.read(QByteArray::fromRawData(body.constData(), body.size())), raw));

    // What the request layer accepted before: a document that parses, and an object.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    const bool qtTakes = error.error == QJsonParseError::NoError && document.isObject();
    FuzzInput::require(raw.has_value() == qtTakes);
    if (!qtTakes)
        return 0;

    const QJsonObject reply = document.object();
    FuzzInput::require(same(raw->result, Json::text(reply.value(QLatin1String("result")))));
    FuzzInput::require(same(raw->message, Json::text(reply.value(QLatin1String("message")))));
    const QJsonValue list = reply.value(QLatin1String("data"));
    const QList<MapDataModel> records = MapDataModel::initMapDataWithArray(list);
    FuzzInput::require(raw->data.size() == records.size());
    qsizetype objects = 0;
    for (const QJsonValue &item : Json::array(list))
        objects += item.isObject() ? 1 : 0;
    FuzzInput::require(records.size() == objects);
    for (qsizetype i = 0; i < records.size(); ++i)
        FuzzInput::require(same(raw->data[i], records[i]));
    return 0;
}
