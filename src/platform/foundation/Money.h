#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <compare>
#include <optional>

// An amount of money, held exactly as the decimal it was written as, so that sums and comparisons are exact:
// 11.995 is less than 12, and 4990.004 + 10 is more than 5000. Rounding happens only for display, and nothing goes
// through binary floating point except the hand-over to a JSON number.
class Money {
public:
    // Limits of what a text may hold, leading zeros of the whole part and trailing zeros of the decimals not
    // counted: far beyond any balance, and small enough that a short text such as "1e-999999999" cannot make a huge
    // number to add.
    static constexpr int kMaxWholeDigits = 15;
    static constexpr int kMaxDecimals = 400;

    // Zero.
    Money() = default;
    static Money yuan(qint64 whole);

    // Decimal text as a person types it or a reply carries it ("10", "10.5", " 4990.004", "-3", ".5", "1e3",
    // "2.5E-1"), read exactly, white space around it ignored. Anything else, or a value past the limits, is nullopt.
    static std::optional<Money> parse(const QString &text);
    // What a text's float value gives: the number the text begins with, after white space, read as parse() reads it
    // ("12ab" → 12, "1e" → 1, "1.2.3" → 1.2); 0 when it begins with none or that number is past the limits.
    static Money of(const QString &text);
    // A reply value: a text as of() reads it, a number by its shortest decimal form (12.345 stays 12.345); else 0.
    static Money of(const QJsonValue &value);

    Money operator+(const Money &other) const;
    Money operator-(const Money &other) const;
    Money operator-() const;
    friend bool operator==(const Money &, const Money &) = default;
    friend std::strong_ordering operator<=>(const Money &a, const Money &b);

    // Two decimals, rounded half away from zero: 12.345 → "12.35", -0.125 → "-0.13", -0.004 → "0.00".
    QString format() const;
    // The exact decimal in its shortest form: "10.01", "10", "10.5", "0.004", "-3".
    QString decimalText() const;
    // The nearest double. For an amount of at most 15 significant digits (not too small for a double), its
    // shortest form, what a JSON writer prints, is the amount itself.
    double toDouble() const;

    // format() of a text or reply value.
    static QString format(const QString &text) { return of(text).format(); }
    static QString format(const QJsonValue &value) { return of(value).format(); }
    // Keeps at most two digits after the point, without rounding ("12.3456" → "12.34").
    static QString cutToTwoDecimals(const QString &text);

private:
    // The number at text[i], if any; i ends after what was read.
    static std::optional<Money> read(QStringView text, qsizetype &i);
    static Money make(bool negative, QByteArray digits, qint64 scale);

    // ±digits × 10^-scale. The digits have no leading or trailing zeros (a scale below zero stands for trailing
    // zeros of a whole number); zero has no digits, no sign and scale 0, so equal amounts hold equal members.
    bool m_negative = false;
    QByteArray m_digits;
    int m_scale = 0;
};
