#include "stations/MapDataModel.h"

#include "foundation/Json.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>
#include <cmath>

namespace {
struct Field {
    QLatin1String key;
    QString MapDataModel::*member;
    // Values that recur from station to station (states, counts, prices, hours), worth sharing.
    bool recurs;
};

const Field kFields[] = {
    {QLatin1String("isuse"), &MapDataModel::isuse, true},
    {QLatin1String("isGs"), &MapDataModel::isGs, true},
    {QLatin1String("alternatingPile"), &MapDataModel::alternatingPile, true},
    {QLatin1String("directPile"), &MapDataModel::directPile, true},
    {QLatin1String("feesStandard"), &MapDataModel::feesStandard, true},
    {QLatin1String("latitude"), &MapDataModel::latitude, false},
    {QLatin1String("longitude"), &MapDataModel::longitude, false},
    {QLatin1String("maxOutPower"), &MapDataModel::maxOutPower, true},
    {QLatin1String("maxOutVolt"), &MapDataModel::maxOutVolt, true},
    {QLatin1String("openingHour"), &MapDataModel::openingHour, true},
    {QLatin1String("parkingPlace"), &MapDataModel::parkingPlace, true},
    {QLatin1String("stakeAddr"), &MapDataModel::stakeAddr, false},
    {QLatin1String("stakeName"), &MapDataModel::stakeName, false},
    {QLatin1String("stakeTotal"), &MapDataModel::stakeTotal, true},
    {QLatin1String("chargeServiceFees"), &MapDataModel::chargeServiceFees, true},
    {QLatin1String("equipNo"), &MapDataModel::equipNo, false},
    {QLatin1String("isthird"), &MapDataModel::isthird, true},
    {QLatin1String("chargeStatus"), &MapDataModel::chargeStatus, true},
    {QLatin1String("stationCollectionId"), &MapDataModel::stationCollectionId, true},
};
constexpr int kFieldCount = int(std::size(kFields));

// The field a reply key fills, or -1; compared by length first, no hashing.
int fieldFor(const QString &key)
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (kFields[i].key.size() == key.size() && QStringView(key) == kFields[i].key)
            return i;
    }
    return -1;
}

// "" without a heap string of its own.
const QString kEmpty = QLatin1String("");

// Small whole numbers (pile counts, states) as shared texts.
const QString &smallNumber(int n)
{
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i)
            t[size_t(i)] = QString::number(i);
        return t;
    }();
    return texts[size_t(n)];
}
} // namespace

// The texts a field had in the records made before, so a recurring one is shared instead of copied.
class MapDataModel::TextPool {
public:
    void share(int field, QString &text)
    {
        Recent &recent = m_recent[size_t(field)];
        for (const QString &seen : recent.texts) {
            if (seen.size() == text.size() && seen == text) {
                text = seen;
                return;
            }
        }
        recent.texts[recent.next] = text;
        recent.next = (recent.next + 1) % recent.texts.size();
    }

private:
    struct Recent {
        std::array<QString, 8> texts;
        size_t next = 0;
    };
    std::array<Recent, kFieldCount> m_recent;
};

QString MapDataModel::field(const QJsonValue &item, const char *key)
{
    if (!item.isObject())
        return kEmpty;
    const QJsonValue v = item.toObject().value(QLatin1String(key));
    if (v.isString() || v.isDouble() || v.isBool())
        return Json::text(v);
    return kEmpty;
}

MapDataModel MapDataModel::fromObject(const QJsonObject &object, TextPool *pool)
{
    // Every listed field is "" until the reply gives it a text, a number or a Boolean; other keys are ignored.
    MapDataModel m;
    for (const Field &f : kFields)
        m.*(f.member) = kEmpty;
    // One walk over the reply's members.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const int index = fieldFor(it.key());
        if (index < 0)
            continue;
        QString &out = m.*(kFields[index].member);
        // Read in place: a QJsonValue copy of a text would copy the text once more.
        const QJsonValueConstRef v = it.value();
        switch (v.type()) {
        case QJsonValue::String:
            out = v.toString();
            if (out.isEmpty())
                out = kEmpty;
            else if (pool && kFields[index].recurs)
                pool->share(index, out);
            break;
        case QJsonValue::Double: {
            const double d = v.toDouble();
            if (d >= 0 && d < 100 && d == std::floor(d))
                out = smallNumber(int(d));
            else
                out = Json::text(QJsonValue(v));
            break;
        }
        case QJsonValue::Bool:
            out = Json::text(QJsonValue(v));
            break;
        default:
            break;
        }
    }
    return m;
}

MapDataModel MapDataModel::initMapDataWithDictionary(const QJsonValue &value)
{
    return fromObject(value.isObject() ? value.toObject() : QJsonObject(), nullptr);
}

QList<MapDataModel> MapDataModel::initMapDataWithArray(const QJsonValue &list)
{
    QList<MapDataModel> records;
    if (!list.isArray())
        return records;
    const QJsonArray items = list.toArray();
    records.reserve(items.size());
    TextPool pool;
    for (const QJsonValue &item : items) {
        if (item.isObject())
            records.append(fromObject(item.toObject(), &pool));
    }
    return records;
}
