#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Amounts of money as whole cents, so that sums and ceilings are exact: nothing here goes through binary
// floating point except the final hand-over to a JSON number.
class Money {
public:
    using Cents = qint64;

    // Decimal text as a person types it or a reply carries it ("10", "10.5", "10.01", " 4990.00", "-3").
    // Digits after the second decimal are rounded half away from zero. Anything else is nullopt.
    static std::optional<Cents> parse(const QString &text);
    // As parse(), but text that is not a number counts as 0 (what a text's float value gives).
    static Cents centsOf(const QString &text);
    // A reply value: a text as parse(), a number by its shortest decimal form (12.345 → 1235).
    static Cents centsOf(const QJsonValue &value);

    static Cents add(Cents a, Cents b) { return a + b; }
    static int compare(Cents a, Cents b) { return a < b ? -1 : (a > b ? 1 : 0); }

    // Two decimals: 1235 → "12.35", -5 → "-0.05".
    static QString format(Cents cents);
    // Two decimals of a decimal text or reply value, rounded half away from zero ("12.345" → "12.35").
    static QString format(const QString &text) { return format(centsOf(text)); }
    static QString format(const QJsonValue &value) { return format(centsOf(value)); }
    // The shortest exact decimal: 1001 → "10.01", 1000 → "10", 1050 → "10.5".
    static QString decimalText(Cents cents);
    // The JSON number that prints as decimalText(): its shortest round-trip form is that text.
    static double toDouble(Cents cents) { return double(cents) / 100.0; }

    // Keeps at most two digits after the point, without rounding ("12.3456" → "12.34").
    static QString cutToTwoDecimals(const QString &text);
};
