// The favourite id list from any reply: empty or ending in ",", one entry per element that has an id, in order.
#include "FuzzInput.h"
#include "foundation/Json.h"
#include "stations/CollectionIdList.h"

#include <QJsonArray>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QJsonValue> reply = Json::parse(FuzzInput::bytes(data, size));
    if (!reply)
        return 0;
    const QJsonValue list = reply->isArray() ? *reply : Json::object(*reply).value(QLatin1String("data"));
    const QString ids = collectionIdList(list);
    FuzzInput::require(ids.isEmpty() || ids.endsWith(QLatin1Char(',')));

    QStringList expected;
    for (const QJsonValue &item : Json::array(list)) {
        const QJsonValue id = item.toObject().value(QLatin1String("stationCollectionId"));
        const QString text = (id.isString() || id.isDouble()) ? Json::text(id) : QString();
        if (!text.isEmpty())
            expected.append(text);
    }
    // Ids holding "," themselves cannot be split back; the count of separators still matches.
    FuzzInput::require(ids.count(QLatin1Char(',')) == expected.join(QString()).count(QLatin1Char(',')) + expected.size());
    qsizetype at = 0;
    for (const QString &id : expected) {
        FuzzInput::require(ids.mid(at, id.size()) == id);
        at += id.size() + 1;
    }
    return 0;
}
