/*
 * Reads decimal text into whole cents digit by digit, with no floating point. JSON numbers first
 * go through their shortest decimal text. Printing works on the unsigned magnitude, and the other
 * texts derive from format.
 */
#include "wallet/Money.h"

#include <QLocale>

namespace {
// Enough digits for any balance; more would overflow the cents.
constexpr int kMaxIntegerDigits = 15;
}

std::optional<Money::Cents> Money::parse(const QString &input)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // One leading sign is allowed, so "+3" parses as 300.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    Cents whole = 0;
    int wholeDigits = 0;
    // The check below 128 keeps to ASCII digits; isDigit alone also takes digits of other scripts.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        // 15 integer digits times 100 stay below 10^17, far inside qint64.
        if (++wholeDigits > kMaxIntegerDigits)
            return std::nullopt;
        whole = whole * 10 + (text[i++].unicode() - '0');
    }
    int fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            const int digit = text[i++].unicode() - '0';
            // Only the third decimal decides rounding: "12.345" gives 1235, while "12.3449" gives
            // 1234.
            if (fractionDigits < 2)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == 2)
                roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    // Trailing text and input with no digit at all ("", ".", "-") are refused; "5." and ".5"
    // parse.
    if (i != text.size() || (wholeDigits == 0 && fractionDigits == 0))
        return std::nullopt;
    // A single decimal is scaled: "10.5" gives 5 → 50, so 1050 cents.
    for (int d = fractionDigits; d < 2; ++d)
        fraction *= 10;
    Cents cents = whole * 100 + fraction + (roundUp ? 1 : 0);
    // Negating after rounding makes "-12.345" give −1235, half away from zero.
    return negative ? -cents : cents;
}

Money::Cents Money::centsOf(const QString &text)
{
    return parse(text).value_or(0);
}

Money::Cents Money::centsOf(const QJsonValue &value)
{
    if (value.isString())
        return centsOf(value.toString());
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The test also fails for NaN, and keeps the magnitude within 15 integer digits.
        if (!(d > -1e15 && d < 1e15))
            return 0;
        // The shortest text that reads back as d is the decimal the sender meant.
        return centsOf(QString::number(d, 'f', QLocale::FloatingPointShortest));
    }
    return 0;
}

QString Money::format(Cents cents)
{
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic avoids overflow at the smallest qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(int(magnitude % 100), 2, 10, QLatin1Char('0'));
}

QString Money::decimalText(Cents cents)
{
    QString text = format(cents);
    // format always has a point, so the trimming stops there: "10.50" gives "10.5" and "10.00"
    // gives "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString Money::cutToTwoDecimals(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    // For "12.3456" the point is at 2 and four decimals follow, so left(5) gives "12.34".
    if (point < 0 || text.size() - point - 1 <= 2)
        return text;
    return text.left(point + 3);
}
