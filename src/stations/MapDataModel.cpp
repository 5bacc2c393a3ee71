#include "stations/MapDataModel.h"

#include "foundation/Json.h"

#include <QJsonArray>
#include <QJsonObject>

#include <simdjson.h>

#include <array>
#include <cmath>
#include <string_view>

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
template <typename Key> int fieldFor(Key key)
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (kFields[i].key.size() == key.size() && key == kFields[i].key)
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

// A number's text by Json::text, the small whole ones shared.
QString numberText(const QJsonValue &number)
{
    const double d = number.toDouble();
    if (d >= 0 && d < 100 && d == std::floor(d))
        return smallNumber(int(d));
    return Json::text(number);
}
} // namespace

// The texts a field had in the records made before, so a recurring one is shared instead of copied. Key is what
// the reader compares: the text itself, or the reply's UTF-8 bytes it was made from.
template <typename Key> class MapDataModel::TextPool {
public:
    const QString *find(int field, const Key &key) const
    {
        for (const Entry &seen : m_recent[size_t(field)].entries) {
            if (seen.key.size() == key.size() && !seen.text.isNull() && seen.key == key)
                return &seen.text;
        }
        return nullptr;
    }
    void keep(int field, const Key &key, const QString &text)
    {
        Recent &recent = m_recent[size_t(field)];
        recent.entries[recent.next] = Entry { key, text };
        recent.next = (recent.next + 1) % recent.entries.size();
    }

private:
    struct Entry {
        Key key;
        QString text;
    };
    struct Recent {
        std::array<Entry, 8> entries;
        size_t next = 0;
    };
    std::array<Recent, kFieldCount> m_recent;
};

// Reads a station list reply with simdjson. The app's reader (Qt) stays the judge of what is valid: where the two
// could disagree (a text simdjson refuses that Qt takes, such as a lone surrogate escape, a control character or a
// byte order mark; a number that might have underflowed, which Qt refuses), the reply goes to Qt instead.
class MapDataModel::RawReader {
public:
    enum class Outcome { Read, NotAnObject, AskQt };

    Outcome read(const QByteArray &body, ListReply &out)
    {
        // One per reply: a parser kept between replies would hold on to about the size of the largest list read.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        // simdjson reads a little past the end; a body with room to spare is read where it is, not copied.
        const bool padded = body.capacity() - body.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
        if (parser.parse(body.constData(), size_t(body.size()), !padded).get(root))
            return Outcome::AskQt;
        simdjson::dom::object top;
        if (root.get_object().get(top))
            return Outcome::NotAnObject;
        simdjson::dom::element data;
        bool hasData = false;
        // Member by member: a key given twice counts by its last value, as in Qt's objects.
        for (const simdjson::dom::key_value_pair member : top) {
            if (member.key == "result") {
                out.result = Json::text(scalar(member.value));
            } else if (member.key == "message") {
                out.message = Json::text(scalar(member.value));
            } else if (member.key == "data") {
                if (hasData)
                    settle(data);
                data = member.value;
                hasData = true;
            } else {
                settle(member.value);
            }
        }
        simdjson::dom::array items;
        if (hasData && !data.get_array().get(items)) {
            out.data.reserve(qsizetype(items.size()));
            for (const simdjson::dom::element item : items) {
                simdjson::dom::object station;
                if (item.get_object().get(station))
                    settle(item);
                else
                    out.data.append(record(station));
            }
        } else if (hasData) {
            settle(data);
        }
        return m_doubt ? Outcome::AskQt : Outcome::Read;
    }

private:
    MapDataModel record(simdjson::dom::object station)
    {
        MapDataModel m;
        for (const Field &f : kFields)
            m.*(f.member) = kEmpty;
        for (const simdjson::dom::key_value_pair member : station) {
            const int index = fieldFor(QLatin1String(member.key.data(), qsizetype(member.key.size())));
            if (index < 0)
                settle(member.value);
            else
                m.*(kFields[index].member) = text(member.value, kFields[index].recurs ? index : -1);
        }
        return m;
    }

    // A record's field: the text rule, recurring texts shared.
    QString text(simdjson::dom::element value, int pooled)
    {
        if (value.type() != simdjson::dom::element_type::STRING) {
            const QJsonValue v = scalar(value);
            return v.isDouble() ? numberText(v) : v.isBool() ? Json::text(v) : kEmpty;
        }
        const std::string_view utf8 = value.get_string().value_unsafe();
        if (utf8.empty())
            return kEmpty;
        if (pooled < 0)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        if (const QString *seen = m_pool.find(pooled, utf8))
            return *seen;
        const QString made = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        m_pool.keep(pooled, utf8, made);
        return made;
    }

    // The value Qt would have read for a scalar; null for an array or an object.
    QJsonValue scalar(simdjson::dom::element value)
    {
        switch (value.type()) {
        case simdjson::dom::element_type::STRING: {
            const std::string_view utf8 = value.get_string().value_unsafe();
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
        case simdjson::dom::element_type::INT64:
            return qint64(value.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            // Past qint64 Qt holds it as a double.
            return double(value.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE: {
            const double d = value.get_double().value_unsafe();
            if (!std::isnormal(d)) {
                m_doubt = true;
                return QJsonValue();
            }
            // Qt holds a whole number that fits as an integer.
            if (d == std::trunc(d) && d >= -0x1p63 && d < 0x1p63)
                return qint64(d);
            return d;
        }
        case simdjson::dom::element_type::BOOL:
            return value.get_bool().value_unsafe();
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        case simdjson::dom::element_type::ARRAY:
        case simdjson::dom::element_type::OBJECT:
            settle(value);
            break;
        }
        return QJsonValue();
    }

    // Notes a number anywhere in a value that Qt might read differently (zero or below the normal range).
    void settle(simdjson::dom::element value)
    {
        switch (value.type()) {
        case simdjson::dom::element_type::DOUBLE:
            if (!std::isnormal(value.get_double().value_unsafe()))
                m_doubt = true;
            break;
        case simdjson::dom::element_type::ARRAY: {
            const simdjson::dom::array items = value.get_array().value_unsafe();
            for (const simdjson::dom::element item : items)
                settle(item);
            break;
        }
        case simdjson::dom::element_type::OBJECT: {
            const simdjson::dom::object members = value.get_object().value_unsafe();
            for (const simdjson::dom::key_value_pair member : members)
                settle(member.value);
            break;
        }
        default:
            break;
        }
    }

    TextPool<std::string_view> m_pool;
    bool m_doubt = false;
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

MapDataModel MapDataModel::fromObject(const QJsonObject &object, TextPool<QString> *pool)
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
            if (out.isEmpty()) {
                out = kEmpty;
            } else if (pool && kFields[index].recurs) {
                if (const QString *seen = pool->find(index, out))
                    out = *seen;
                else
                    pool->keep(index, out, out);
            }
            break;
        case QJsonValue::Double:
            out = numberText(QJsonValue(v));
            break;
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
    TextPool<QString> pool;
    for (const QJsonValue &item : items) {
        if (item.isObject())
            records.append(fromObject(item.toObject(), &pool));
    }
    return records;
}

std::optional<MapDataModel::ListReply> MapDataModel::fromDocument(const QByteArray &body)
{
    const std::optional<QJsonValue> parsed = Json::parse(body);
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    const QJsonObject reply = parsed->toObject();
    return ListReply { Json::text(reply.value(QLatin1String("result"))),
        Json::text(reply.value(QLatin1String("message"))), initMapDataWithArray(reply.value(QLatin1String("data"))) };
}

std::optional<MapDataModel::ListReply> MapDataModel::initMapDataWithReply(const QByteArray &body)
{
    ListReply reply;
    switch (RawReader().read(body, reply)) {
    case RawReader::Outcome::Read:
        return reply;
    case RawReader::Outcome::NotAnObject:
        return std::nullopt;
    case RawReader::Outcome::AskQt:
        break;
    }
    return fromDocument(body);
}
