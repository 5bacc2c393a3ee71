#include "stations/CollectionIdList.h"

#include "foundation/Json.h"

#include <QJsonArray>
#include <QJsonObject>

QString collectionIdList(const QJsonValue &data)
{
    QString list;
    for (const QJsonObject &item : Json::objects(data)) {
        const QJsonValue id = item.value(QLatin1String("stationCollectionId"));
        // An id comes as a number or as its text; either way the list holds its text.
        const QString text = (id.isString() || id.isDouble()) ? Json::text(id) : QString();
        if (text.isEmpty())
            continue;
        list += text;
        list += QLatin1Char(',');
    }
    return list;
}
