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

// Reads a station list reply with simdjson's on-demand reader, straight into records. The app's reader (Qt) stays the
// judge of what is valid: every value is read to its end, so what simdjson takes is well formed; where the two could
// disagree (a text simdjson refuses that Qt takes, such as a lone surrogate escape or a byte order mark; a number that
// might have underflowed, which Qt refuses), the reply goes to Qt instead.
class MapDataModel::RawReader {
public:
    enum class Outcome { Read, NotAnObject, AskQt };

    Outcome read(simdjson::ondemand::parser &parser, const QByteArray &body, ListReply &out)
    {
        // simdjson reads a little past the end; a body with room to spare after its data is read where it is, else
        // copied. Only the block's free space behind the data counts: capacity() also counts the space in front of
        // it (left by a remove() at the start, say), and raw data has none of its own. data_ptr() has no const form;
        // a shallow copy shares the block.
        QByteArray shared = body;
        const qsizetype room = shared.data_ptr().freeSpaceAtEnd();
        simdjson::padded_string copy;
        simdjson::ondemand::document doc;
        const auto error = room >= qsizetype(simdjson::SIMDJSON_PADDING)
            ? parser.iterate(body.constData(), size_t(body.size()), size_t(body.size() + room)).get(doc)
            : parser.iterate(copy = simdjson::padded_string(body.constData(), size_t(body.size()))).get(doc);
        if (error)
            return Outcome::AskQt;
        simdjson::ondemand::json_type type;
        if (doc.type().get(type))
            return Outcome::AskQt;
        if (type != simdjson::ondemand::json_type::object)
            return Outcome::NotAnObject;
        simdjson::ondemand::object top;
        if (doc.get_object().get(top))
            return Outcome::AskQt;
        // Member by member: a key given twice counts by its last value, as in Qt's objects.
        forEachMember(top, [&](const QByteArray &key, simdjson::ondemand::value value) {
            if (key == "result") {
                out.result = Json::text(scalar(value));
            } else if (key == "message") {
                out.message = Json::text(scalar(value));
            } else if (key == "data") {
                out.data.clear();
                records(value, out.data);
            } else {
                settle(value);
            }
        });
        // Anything after the object (a second one, say) makes it no reply Qt would take.
        if (!ok() || doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
            return Outcome::AskQt;
        return Outcome::Read;
    }

private:
    bool ok() const { return !m_doubt; }

    // f(item) for each item of a list, until something is malformed.
    template <typename F> void forEachItem(simdjson::ondemand::array items, F f)
    {
        for (auto element : items) {
            simdjson::ondemand::value item;
            if (std::move(element).get(item) || !ok()) {
                m_doubt = true;
                return;
            }
            f(item);
        }
    }

    // f(key, value) for each member of an object, in order, until something is malformed.
    template <typename F> void forEachMember(simdjson::ondemand::object members, F f)
    {
        for (auto member : members) {
            simdjson::ondemand::field field;
            if (std::move(member).get(field) || !ok()) {
                m_doubt = true;
                return;
            }
            const QByteArray key = keyOf(field);
            f(key, field.value());
        }
    }

    // A member's key as Qt would compare it: unescaped only when it holds an escape.
    QByteArray keyOf(simdjson::ondemand::field &field)
    {
        const char *raw = field.key().raw();
        const char *end = raw;
        while (*end != '"' && *end != '\\')
            ++end;
        if (*end == '"')
            return QByteArray::fromRawData(raw, end - raw);
        std::string_view unescaped;
        if (field.unescaped_key().get(unescaped)) {
            m_doubt = true;
            return {};
        }
        return QByteArray::fromRawData(unescaped.data(), qsizetype(unescaped.size()));
    }

    void records(simdjson::ondemand::value value, QList<MapDataModel> &out)
    {
        simdjson::ondemand::json_type type;
        simdjson::ondemand::array items;
        if (value.type().get(type) || type != simdjson::ondemand::json_type::array || value.get_array().get(items)) {
            settle(value);
            return;
        }
        size_t count = 0;
        if (!items.count_elements().get(count))
            out.reserve(qsizetype(count));
        forEachItem(items, [&](simdjson::ondemand::value item) {
            simdjson::ondemand::object station;
            if (item.type().get(type) || type != simdjson::ondemand::json_type::object
                || item.get_object().get(station))
                settle(item);
            else
                out.append(record(station));
        });
    }

    MapDataModel record(simdjson::ondemand::object station)
    {
        MapDataModel m;
        for (const Field &f : kFields)
            m.*(f.member) = kEmpty;
        forEachMember(station, [&](const QByteArray &key, simdjson::ondemand::value value) {
            const int index = fieldFor(QLatin1String(key));
            if (index < 0)
                settle(value);
            else
                m.*(kFields[index].member) = text(value, kFields[index].recurs ? index : -1);
        });
        return m;
    }

    // A record's field: the text rule, recurring texts shared.
    QString text(simdjson::ondemand::value value, int pooled)
    {
        simdjson::ondemand::json_type type;
        if (value.type().get(type)) {
            m_doubt = true;
            return kEmpty;
        }
        if (type != simdjson::ondemand::json_type::string) {
            const QJsonValue v = scalar(value, type);
            return v.isDouble() ? numberText(v) : v.isBool() ? Json::text(v) : kEmpty;
        }
        std::string_view utf8;
        if (value.get_string().get(utf8)) {
            m_doubt = true;
            return kEmpty;
        }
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

    QJsonValue scalar(simdjson::ondemand::value value)
    {
        simdjson::ondemand::json_type type;
        if (value.type().get(type)) {
            m_doubt = true;
            return QJsonValue();
        }
        return scalar(value, type);
    }

    // The value Qt would have read for a scalar; null for an array or an object, which are read through.
    QJsonValue scalar(simdjson::ondemand::value value, simdjson::ondemand::json_type type)
    {
        switch (type) {
        case simdjson::ondemand::json_type::string: {
            std::string_view utf8;
            if (value.get_string().get(utf8))
                break;
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
        case simdjson::ondemand::json_type::number: {
            simdjson::ondemand::number number;
            if (value.get_number().get(number))
                break;
            switch (number.get_number_type()) {
            case simdjson::ondemand::number_type::signed_integer:
                return qint64(number.get_int64());
            case simdjson::ondemand::number_type::unsigned_integer:
                // Past qint64 Qt holds it as a double.
                return double(number.get_uint64());
            case simdjson::ondemand::number_type::floating_point_number: {
                const double d = number.get_double();
                if (!std::isnormal(d))
                    break;
                // Qt holds a whole number that fits as an integer.
                if (d == std::trunc(d) && d >= -0x1p63 && d < 0x1p63)
                    return qint64(d);
                return d;
            }
            }
            break;
        }
        case simdjson::ondemand::json_type::boolean: {
            bool b = false;
            if (value.get_bool().get(b))
                break;
            return b;
        }
        case simdjson::ondemand::json_type::null: {
            bool null = false;
            if (value.is_null().get(null) || !null)
                break;
            return QJsonValue();
        }
        case simdjson::ondemand::json_type::array:
        case simdjson::ondemand::json_type::object:
            settle(value, type);
            return QJsonValue();
        }
        m_doubt = true;
        return QJsonValue();
    }

    // Reads a value to its end, so that what is malformed in it shows, and notes anything Qt might read differently.
    void settle(simdjson::ondemand::value value)
    {
        simdjson::ondemand::json_type type;
        if (value.type().get(type))
            m_doubt = true;
        else
            settle(value, type);
    }

    void settle(simdjson::ondemand::value value, simdjson::ondemand::json_type type)
    {
        if (type != simdjson::ondemand::json_type::array && type != simdjson::ondemand::json_type::object) {
            scalar(value, type);
            return;
        }
        // Nesting this deep is left to Qt, which has a limit of its own; it also keeps the stack small.
        if (m_depth == kMaxDepth) {
            m_doubt = true;
            return;
        }
        ++m_depth;
        settleMembers(value, type);
        --m_depth;
    }

    void settleMembers(simdjson::ondemand::value value, simdjson::ondemand::json_type type)
    {
        simdjson::ondemand::array items;
        simdjson::ondemand::object members;
        if (type == simdjson::ondemand::json_type::array && !value.get_array().get(items))
            forEachItem(items, [this](simdjson::ondemand::value item) { settle(item); });
        else if (type == simdjson::ondemand::json_type::object && !value.get_object().get(members))
            forEachMember(members, [this](const QByteArray &, simdjson::ondemand::value member) { settle(member); });
        else
            m_doubt = true;
    }

    static constexpr int kMaxDepth = 256;
    TextPool<std::string_view> m_pool;
    int m_depth = 0;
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
    const QList<QJsonObject> items = Json::objects(list);
    QList<MapDataModel> records;
    records.reserve(items.size());
    TextPool<QString> pool;
    for (const QJsonObject &item : items)
        records.append(fromObject(item, &pool));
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

struct MapDataModel::ListReader::Buffers {
    simdjson::ondemand::parser parser;
};

MapDataModel::ListReader::ListReader()
    : m_buffers(std::make_unique<Buffers>())
{
}

MapDataModel::ListReader::~ListReader() = default;

std::optional<MapDataModel::ListReply> MapDataModel::ListReader::read(const QByteArray &body)
{
    ListReply reply;
    switch (RawReader().read(m_buffers->parser, body, reply)) {
    case RawReader::Outcome::Read:
        return reply;
    case RawReader::Outcome::NotAnObject:
        return std::nullopt;
    case RawReader::Outcome::AskQt:
        break;
    }
    return fromDocument(body);
}
