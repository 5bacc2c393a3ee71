/*
 * Parses JSON bodies into a QJsonValue, accepting a lone scalar as well as an object or array, and
 * writes values back as text with its own writer. The writer escapes strings itself, prints
 * integers held as 64-bit values exactly, and indents by two spaces per level when pretty. The
 * accessors text, integer, object, array and objects read fields leniently and return empty or
 * zero values for the wrong type.
 */
#include "foundation/Json.h"

#include "foundation/TextValue.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {
QString numberText(const QJsonValue &value)
{
    // Integers parsed from the wire are held exactly; going through double would lose digits past 2^53.
    const QVariant v = value.toVariant();
    // The variant is LongLong only when the value was held as an integer; a value held as a double
    // takes the double path.
    if (v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    return TextValue::numberText(value.toDouble());
}

void appendString(QString &out, const QString &s)
{
    out += u'"';
    // The loop runs by index so that a surrogate pair can use up two code units in one pass.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'/':
            // Slashes are written as "\/".
            out += QLatin1String("\\/");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c < 0x20) {
                out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
            } else if (ch.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                // A complete surrogate pair is copied as is, both halves together.
                out += ch;
                out += s.at(++i);
            } else if (ch.isSurrogate()) {
                // A lone half of a pair has no UTF-8 form; the escape keeps it intact.
                out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
            } else {
                out += ch;
            }
        }
    }
    out += u'"';
}

class Writer {
public:
    explicit Writer(bool pretty)
        : m_pretty(pretty)
    {
    }

    // depth is the nesting level and sets the indentation of the members inside this value.
    void value(const QJsonValue &v, int depth)
    {
        switch (v.type()) {
        case QJsonValue::Object:
            object(v.toObject(), depth);
            break;
        case QJsonValue::Array:
            array(v.toArray(), depth);
            break;
        case QJsonValue::String:
            appendString(out, v.toString());
            break;
        case QJsonValue::Double:
            out += numberText(v);
            break;
        case QJsonValue::Bool:
            out += v.toBool() ? QLatin1String("true") : QLatin1String("false");
            break;
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            out += QLatin1String("null");
            break;
        }
    }

    void object(const QJsonObject &o, int depth)
    {
        open(u'{');
        bool first = true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            // A separator comes before each member, so no comma trails the last one.
            separator(first, depth + 1);
            appendString(out, it.key());
            // Pretty output puts spaces on both sides of the colon; compact output puts none.
            out += m_pretty ? QLatin1String(" : ") : QLatin1String(":");
            value(it.value(), depth + 1);
        }
        // An empty object comes out as "{}" in compact form and as "{", two newlines and "}" in
        // pretty form.
        close(u'}', depth);
    }

    void array(const QJsonArray &a, int depth)
    {
        open(u'[');
        bool first = true;
        for (const QJsonValue &v : a) {
            separator(first, depth + 1);
            value(v, depth + 1);
        }
        close(u']', depth);
    }

    QString out;

private:
    void open(char16_t bracket)
    {
        out += bracket;
        if (m_pretty)
            out += u'\n';
    }
    // No comma before the first element; in pretty form each later one follows a comma and a
    // newline, then its indent.
    void separator(bool &first, int depth)
    {
        if (!first)
            out += m_pretty ? QLatin1String(",\n") : QLatin1String(",");
        first = false;
        indent(depth);
    }
    void close(char16_t bracket, int depth)
    {
        if (m_pretty) {
            out += u'\n';
            indent(depth);
        }
        out += bracket;
    }
    void indent(int depth)
    {
        // Two spaces per level, so depth 2 gives four spaces.
        if (m_pretty)
            out += QString(depth * 2, u' ');
    }

    bool m_pretty;
};

QString write(const QJsonValue &v, bool pretty)
{
    Writer w(pretty);
    w.value(v, 0);
    return w.out;
}
} // namespace

std::optional<QJsonValue> Json::parse(const QByteArray &body, QString *error)
{
    // A body of only whitespace is refused as empty.
    if (body.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("empty body");
        return std::nullopt;
    }
    QJsonParseError status;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &status);
    if (status.error == QJsonParseError::NoError) {
        // A document parsed without error that is not an object is taken as an array.
        if (doc.isObject())
            return QJsonValue(doc.object());
        return QJsonValue(doc.array());
    }
    const QByteArray trimmed = body.trimmed();
    // Only a body that does not start with a brace or bracket gets a second try as a scalar.
    if (!trimmed.startsWith('{') && !trimmed.startsWith('[')) {
        // A bare scalar: valid only when it is exactly one array element.
        QJsonParseError scalarStatus;
        // For "42" the text "[42]" gives one element, 42. For "1,2" it gives two elements, so the
        // body is refused.
        const QJsonDocument wrapped = QJsonDocument::fromJson('[' + body + ']', &scalarStatus);
        if (scalarStatus.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return wrapped.array().at(0);
    }
    if (error)
        *error = QStringLiteral("%1 at offset %2").arg(status.errorString()).arg(status.offset);
    return std::nullopt;
}

QString Json::prettyString(const QJsonObject &object)
{
    return write(object, true);
}

QString Json::prettyString(const QJsonArray &array)
{
    return write(array, true);
}

QString Json::prettyString(const QJsonValue &value)
{
    return write(value, true);
}

QString Json::compactString(const QJsonObject &object)
{
    return write(object, false);
}

QString Json::compactString(const QJsonArray &array)
{
    return write(array, false);
}

QString Json::compactString(const QJsonValue &value)
{
    return write(value, false);
}

QString Json::text(const QJsonValue &value)
{
    // Booleans become "1" or "0"; null, arrays and objects give an empty text.
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

qint64 Json::integer(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        // Strings are converted by TextValue::integerValue.
        return TextValue::integerValue(value.toString());
    case QJsonValue::Double: {
        const QVariant v = value.toVariant();
        // An integer held exactly is returned as it is; any other number is truncated from its
        // double.
        if (v.typeId() == QMetaType::LongLong)
            return v.toLongLong();
        return TextValue::truncated(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

QJsonObject Json::object(const QJsonValue &value)
{
    // A value that is not an object gives an empty object.
    return value.toObject();
}

QJsonArray Json::array(const QJsonValue &value)
{
    return value.toArray();
}

QList<QJsonObject> Json::objects(const QJsonValue &list)
{
    QList<QJsonObject> out;
    // A value that is not an array gives an empty list, and elements that are not objects are
    // skipped, so [{}, 1, {}] yields two objects.
    if (!list.isArray())
        return out;
    const QJsonArray items = list.toArray();
    out.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (item.isObject())
            out.append(item.toObject());
    }
    return out;
}
