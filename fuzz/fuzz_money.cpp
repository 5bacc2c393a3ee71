// Amounts of money, checked against a reading of their own: up to three texts, one a line (a, b, c). Each is read
// exactly or refused as the reference says (digits, point, exponent; 15 whole digits and 400 decimals at most,
// leading and trailing zeros not counted), shown with two decimals rounded half away from zero, written back without
// loss, and handed to JSON and back unchanged while it has at most 15 significant digits (and is not too small for a
// double). Its float value is the number it begins with, or 0. Comparisons agree with the reference's, and a + b
// against c agrees with 128-bit arithmetic wherever that holds the amounts.
#include "FuzzInput.h"
#include "foundation/Money.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <compare>
#include <string>

namespace {
constexpr long long kMaxWhole = 15;
constexpr long long kMaxDecimals = 400;

// The exact value: whole digits without leading zeros, decimals without trailing zeros; zero is both empty.
struct Exact {
    bool negative = false;
    std::string whole;
    std::string decimals;
};

enum class Reading { Number, NotANumber, PastLimits };

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole text as a number, or (leading) the number the text begins with, as a text's float value reads it.
Reading reference(const QString &input, Exact &out, bool leading = false)
{
    std::string s;
    for (const QChar c : input.trimmed())
        s += c.unicode() < 128 ? char(c.unicode()) : '\x7f'; // part of no number

    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const size_t wholeStart = i;
    while (i < s.size() && digit(s[i]))
        ++i;
    const std::string whole = s.substr(wholeStart, i - wholeStart);
    std::string decimals;
    if (i < s.size() && s[i] == '.') {
        const size_t start = ++i;
        while (i < s.size() && digit(s[i]))
            ++i;
        decimals = s.substr(start, i - start);
    }
    if (whole.empty() && decimals.empty())
        return Reading::NotANumber;
    long long exponent = 0;
    bool hugeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const size_t mark = i++;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        const size_t start = i;
        while (i < s.size() && digit(s[i]))
            ++i;
        if (i == start && !leading)
            return Reading::NotANumber;
        std::string written = s.substr(start, i - start);
        if (i == start)
            i = mark; // an "e" without digits ends the number before it
        written.erase(0, std::min(written.find_first_not_of('0'), written.size()));
        if (written.size() > 12)
            hugeExponent = true;
        else if (!written.empty())
            exponent = std::stoll(written);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != s.size() && !leading)
        return Reading::NotANumber;

    const std::string digits = whole + decimals;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out = Exact {};
        return Reading::Number;
    }
    if (hugeExponent)
        return Reading::PastLimits;
    const size_t last = digits.find_last_not_of('0');
    // The point stands before digits[point]; indexes outside the digits are zeros.
    const long long point = (long long)whole.size() + exponent;
    if (point - (long long)first > kMaxWhole || (long long)last + 1 - point > kMaxDecimals)
        return Reading::PastLimits;
    const auto at = [&digits](long long k) { return k >= 0 && k < (long long)digits.size() ? digits[size_t(k)] : '0'; };
    out = Exact { negative, {}, {} };
    for (long long k = (long long)first; k < point; ++k)
        out.whole += at(k);
    for (long long k = point; k <= (long long)last; ++k)
        out.decimals += at(k);
    return Reading::Number;
}

std::string text(const Exact &e)
{
    std::string t = e.negative ? "-" : "";
    t += e.whole.empty() ? "0" : e.whole;
    if (!e.decimals.empty())
        t += "." + e.decimals;
    return t;
}

std::strong_ordering compareMagnitudes(const Exact &a, const Exact &b)
{
    if (a.whole.size() != b.whole.size())
        return a.whole.size() <=> b.whole.size();
    if (const int c = a.whole.compare(b.whole); c != 0)
        return c <=> 0;
    std::string x = a.decimals, y = b.decimals;
    x.resize(std::max(x.size(), y.size()), '0');
    y.resize(x.size(), '0');
    return x.compare(y) <=> 0;
}

std::strong_ordering compare(const Exact &a, const Exact &b)
{
    const bool zeroA = a.whole.empty() && a.decimals.empty();
    const bool zeroB = b.whole.empty() && b.decimals.empty();
    const int signA = zeroA ? 0 : (a.negative ? -1 : 1);
    const int signB = zeroB ? 0 : (b.negative ? -1 : 1);
    if (signA != signB)
        return signA <=> signB;
    const std::strong_ordering m = compareMagnitudes(a, b);
    return signA < 0 ? 0 <=> m : m;
}

__extension__ typedef __int128 Wide;

// The amount in units of 10^-20, where it fits.
constexpr size_t kFixedDecimals = 20;
bool fixed(const Exact &e, Wide &out)
{
    if (e.decimals.size() > kFixedDecimals)
        return false;
    Wide v = 0;
    for (const char c : e.whole)
        v = v * 10 + (c - '0');
    for (size_t k = 0; k < kFixedDecimals; ++k)
        v = v * 10 + (k < e.decimals.size() ? e.decimals[k] - '0' : 0);
    out = e.negative ? -v : v;
    return true;
}

// Two decimals, half away from zero.
std::string rounded(const Exact &e)
{
    long long cents = 0;
    for (const char c : e.whole)
        cents = cents * 10 + (c - '0');
    for (size_t k = 0; k < 2; ++k)
        cents = cents * 10 + (k < e.decimals.size() ? e.decimals[k] - '0' : 0);
    if (e.decimals.size() > 2 && e.decimals[2] >= '5')
        ++cents;
    std::string digits = std::to_string(cents);
    digits.insert(0, digits.size() < 3 ? 3 - digits.size() : 0, '0');
    digits.insert(digits.size() - 2, ".");
    return (e.negative && cents != 0 ? "-" : "") + digits;
}

size_t significantDigits(const Exact &e)
{
    std::string all = e.whole + e.decimals;
    const size_t first = all.find_first_not_of('0');
    return first == std::string::npos ? 0 : all.size() - first;
}

void check(const std::optional<Money> &money, Reading reading, const Exact &exact)
{
    FuzzInput::require(money.has_value() == (reading == Reading::Number));
    if (!money)
        return;
    const QString shown = QString::fromStdString(text(exact));
    FuzzInput::require(money->decimalText() == shown);
    FuzzInput::require(money->format() == QString::fromStdString(rounded(exact)));
    FuzzInput::require(Money::parse(shown) == *money);
    FuzzInput::require(*money - *money == Money());
    // A double holds 15 significant digits exactly, down to where its normal range ends.
    if (significantDigits(exact) <= 15 && exact.decimals.size() <= 300) {
        const QByteArray json = QJsonDocument(QJsonArray { money->toDouble() }).toJson(QJsonDocument::Compact);
        FuzzInput::require(Money::of(QJsonDocument::fromJson(json).array().at(0)) == *money);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    Exact exact[3];
    Reading readings[3];
    std::optional<Money> money[3];
    for (int k = 0; k < 3; ++k) {
        const QString line = lines.value(k);
        readings[k] = reference(line, exact[k]);
        money[k] = Money::parse(line);
        check(money[k], readings[k], exact[k]);
        Exact begins;
        const bool number = reference(line, begins, true) == Reading::Number;
        FuzzInput::require(Money::of(line).decimalText() == QString::fromStdString(number ? text(begins) : "0"));
    }
    if (!money[0] || !money[1])
        return 0;
    const Money &a = *money[0];
    const Money &b = *money[1];
    FuzzInput::require((a <=> b) == compare(exact[0], exact[1]));
    FuzzInput::require((a == b) == (a.decimalText() == b.decimalText()));
    FuzzInput::require((a + b) - b == a && a + b == b + a);
    if (!money[2])
        return 0;
    const Money &c = *money[2];
    Wide x = 0, y = 0, z = 0;
    if (fixed(exact[0], x) && fixed(exact[1], y) && fixed(exact[2], z))
        FuzzInput::require((a + b <=> c) == (x + y <=> z));
    return 0;
}
