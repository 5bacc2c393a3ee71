#include "foundation/Money.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace {
// Past this an exponent puts any digit beyond the limits; its further digits are read but not added up.
constexpr qint64 kExponentCap = qint64(1) << 40;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Drops leading zeros, and trailing zeros into the scale; zero becomes no digits and scale 0.
void normalize(QByteArray &digits, qint64 &scale)
{
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == '0')
        ++first;
    digits.remove(0, first);
    qsizetype end = digits.size();
    while (end > 0 && digits[end - 1] == '0')
        --end;
    scale -= digits.size() - end;
    digits.truncate(end);
    if (digits.isEmpty())
        scale = 0;
}

// Both digit strings at the same scale and length, so that they can be added or compared column by column.
std::pair<QByteArray, QByteArray> aligned(const QByteArray &a, int scaleA, const QByteArray &b, int scaleB)
{
    const int scale = std::max(scaleA, scaleB);
    QByteArray x = a + QByteArray(scale - scaleA, '0');
    QByteArray y = b + QByteArray(scale - scaleB, '0');
    const qsizetype width = std::max(x.size(), y.size());
    x.prepend(QByteArray(width - x.size(), '0'));
    y.prepend(QByteArray(width - y.size(), '0'));
    return { x, y };
}

// -1, 0 or 1 as the magnitude of normalized digits a is below, equal to or above that of b.
int compareMagnitudes(const QByteArray &a, int scaleA, const QByteArray &b, int scaleB)
{
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    // Where the leading digit stands decides first.
    const qint64 leadA = qint64(a.size()) - scaleA;
    const qint64 leadB = qint64(b.size()) - scaleB;
    if (leadA != leadB)
        return leadA < leadB ? -1 : 1;
    // Then the digits line up from the front; with no trailing zeros, the longer one holds more.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Column sums of equally long digit strings; the result may be one digit longer.
QByteArray addDigits(const QByteArray &x, const QByteArray &y)
{
    QByteArray sum(x.size() + 1, '0');
    int carry = 0;
    for (qsizetype i = x.size() - 1; i >= 0; --i) {
        const int d = (x[i] - '0') + (y[i] - '0') + carry;
        sum[i + 1] = char('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = char('0' + carry);
    return sum;
}

// x - y for equally long digit strings with x >= y.
QByteArray subtractDigits(const QByteArray &x, const QByteArray &y)
{
    QByteArray difference(x.size(), '0');
    int borrow = 0;
    for (qsizetype i = x.size() - 1; i >= 0; --i) {
        int d = (x[i] - '0') - (y[i] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        difference[i] = char('0' + d + borrow * 10);
    }
    return difference;
}
} // namespace

Money Money::make(bool negative, QByteArray digits, qint64 scale)
{
    normalize(digits, scale);
    Money m;
    m.m_negative = negative && !digits.isEmpty();
    m.m_digits = std::move(digits);
    m.m_scale = int(scale);
    return m;
}

Money Money::yuan(qint64 whole)
{
    const quint64 magnitude = whole < 0 ? quint64(0) - quint64(whole) : quint64(whole);
    return make(whole < 0, QByteArray::number(magnitude), 0);
}

std::optional<Money> Money::read(QStringView text, qsizetype &i)
{
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    QByteArray digits;
    qsizetype wholeDigits = 0;
    qsizetype decimals = 0;
    for (; i < n && isAsciiDigit(text[i]); ++i, ++wholeDigits)
        digits += char(text[i].unicode());
    if (i < n && text[i] == u'.') {
        for (++i; i < n && isAsciiDigit(text[i]); ++i, ++decimals)
            digits += char(text[i].unicode());
    }
    if (wholeDigits == 0 && decimals == 0)
        return std::nullopt;
    // An exponent, as a text's float value reads it: "1e3" is 1000. Without digits the "e" is not part of the number.
    qint64 exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            negativeExponent = text[j++] == u'-';
        if (j < n && isAsciiDigit(text[j])) {
            for (; j < n && isAsciiDigit(text[j]); ++j) {
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (text[j].unicode() - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }
    qint64 scale = qint64(decimals) - exponent;
    normalize(digits, scale);
    if (!digits.isEmpty() && (qint64(digits.size()) - scale > kMaxWholeDigits || scale > kMaxDecimals))
        return std::nullopt;
    return make(negative, std::move(digits), scale);
}

std::optional<Money> Money::parse(const QString &input)
{
    const QString text = input.trimmed();
    qsizetype end = 0;
    std::optional<Money> money = read(text, end);
    if (end != text.size())
        return std::nullopt;
    return money;
}

Money Money::of(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return read(text, i).value_or(Money());
}

Money Money::of(const QJsonValue &value)
{
    if (value.isString())
        return of(value.toString());
    if (value.isDouble()) {
        // The shortest text that reads back as the number is the decimal the sender meant.
        return of(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
    }
    return Money();
}

Money Money::operator-() const
{
    return make(!m_negative, m_digits, m_scale);
}

Money Money::operator+(const Money &other) const
{
    const auto [x, y] = aligned(m_digits, m_scale, other.m_digits, other.m_scale);
    const qint64 scale = std::max(m_scale, other.m_scale);
    if (m_negative == other.m_negative)
        return make(m_negative, addDigits(x, y), scale);
    // Opposite signs: the larger magnitude keeps its sign.
    if (x >= y)
        return make(m_negative, subtractDigits(x, y), scale);
    return make(other.m_negative, subtractDigits(y, x), scale);
}

Money Money::operator-(const Money &other) const
{
    return *this + -other;
}

std::strong_ordering operator<=>(const Money &a, const Money &b)
{
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    int c = compareMagnitudes(a.m_digits, a.m_scale, b.m_digits, b.m_scale);
    if (a.m_negative)
        c = -c;
    return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Money::format() const
{
    // The whole cents of the magnitude, one more when what is cut off is half a cent or more.
    QByteArray cents;
    bool roundUp = false;
    const qint64 shift = 2 - qint64(m_scale);
    if (shift >= 0) {
        cents = m_digits + QByteArray(shift, '0');
    } else {
        const qint64 kept = m_digits.size() + shift;
        if (kept > 0)
            cents = m_digits.left(kept);
        roundUp = kept >= 0 && m_digits[kept] >= '5';
    }
    if (roundUp) {
        cents.prepend('0');
        qsizetype i = cents.size() - 1;
        while (cents[i] == '9')
            cents[i--] = '0';
        cents[i] = char(cents[i] + 1);
    }
    qsizetype first = 0;
    while (first < cents.size() && cents[first] == '0')
        ++first;
    cents.remove(0, first);
    const bool zero = cents.isEmpty();
    if (cents.size() < 3)
        cents.prepend(QByteArray(3 - cents.size(), '0'));
    cents.insert(cents.size() - 2, '.');
    return QString::fromLatin1(m_negative && !zero ? QByteArray("-") + cents : cents);
}

QString Money::decimalText() const
{
    if (m_digits.isEmpty())
        return QStringLiteral("0");
    QByteArray text;
    if (m_scale <= 0)
        text = m_digits + QByteArray(-m_scale, '0');
    else if (m_digits.size() > m_scale)
        text = m_digits.left(m_digits.size() - m_scale) + '.' + m_digits.right(m_scale);
    else
        text = "0." + QByteArray(m_scale - m_digits.size(), '0') + m_digits;
    return QString::fromLatin1(m_negative ? QByteArray("-") + text : text);
}

double Money::toDouble() const
{
    return decimalText().toDouble();
}

QString Money::cutToTwoDecimals(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || text.size() - point - 1 <= 2)
        return text;
    return text.left(point + 3);
}
