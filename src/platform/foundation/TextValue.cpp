/*
 * Reads and prints the platform's loose number texts: integerValue takes a leading integer and
 * saturates, boolValue builds on it, and truncated and numberText convert doubles.
 */
#include "foundation/TextValue.h"

#include <QLocale>
#include <cmath>
#include <limits>

qint64 TextValue::integerValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate toward the sign so qint64's minimum is reachable.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Reading stops at the first non-digit; no digits, or a lone sign, gives 0.
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        if (negative) {
            // For "-9223372036854775808": before the last digit 8, value is -922337203685477580,
            // which is not below (min + 8) / 10, so value * 10 - 8 lands exactly on min.
            if (value < (min + digit) / 10)
                return min;
            value = value * 10 - digit;
        } else {
            // For a positive text one digit too long, value passes (max - digit) / 10 and the
            // result is max instead of an overflow.
            if (value > (max - digit) / 10)
                return max;
            value = value * 10 + digit;
        }
    }
    return value;
}

bool TextValue::boolValue(QStringView text)
{
    if (text.compare(u"yes", Qt::CaseInsensitive) == 0 || text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    return integerValue(text) != 0;
}

qint64 TextValue::truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63 as a double, so >= catches every value the cast could not hold.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString TextValue::numberText(double value)
{
    // Below 9e18 the cast is exact; 3.0 prints "3" and -0.0 prints "0", while 2.5 goes to shortest
    // form.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e18)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
