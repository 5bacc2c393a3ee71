/*
 * Turns hex texts, packed integers and comma lists into colours. Text parsers strip every "#",
 * upper-case the rest, pick the digit layout by length and read each channel through
 * colorComponentFrom into 0 to 1. fromComponents clamps all four channels before making the
 * QColor.
 */
#include "app/PmColor.h"

#include "foundation/TextValue.h"

#include <QStringList>
#include <algorithm>

namespace {
// Value of one hex digit in either case; -1 for any other character, which leadingHex treats as
// the end.
int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The leading hex digits of text; 0 when there are none.
unsigned leadingHex(QStringView text)
{
    unsigned value = 0;
    for (const QChar ch : text) {
        const int digit = hexDigit(ch);
        if (digit < 0)
            break;
        value = value * 16 + unsigned(digit);
    }
    return value;
}

QColor fromComponents(qreal r, qreal g, qreal b, qreal a)
{
    auto unit = [](qreal v) { return std::clamp<qreal>(v, 0.0, 1.0); };
    return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), float(unit(a)));
}
} // namespace

qreal PmColor::colorComponentFrom(const QString &string, int start, int length)
{
    const QString part = string.mid(start, length);
    // A one-digit part is doubled before reading: "A" becomes "AA", 170, and 170 / 255 is about
    // 0.667. A non-hex character ends the read, so "G" gives 0.
    const QString full = length == 2 ? part : part + part;
    return leadingHex(full) / 255.0;
}

QColor PmColor::colorWithHexString(const QString &hexString)
{
    // Every "#" is removed, not only a leading one: "#F#80" becomes "F80", three digits.
    const QString s = QString(hexString).remove(u'#').toUpper();
    switch (s.size()) {
    case 3:
        return fromComponents(colorComponentFrom(s, 0, 1), colorComponentFrom(s, 1, 1), colorComponentFrom(s, 2, 1), 1);
    case 4:
        // Four digits put alpha first: "8F00" gives alpha 0x88 / 255, about 0.53, then red 1,
        // green 0, blue 0.
        return fromComponents(colorComponentFrom(s, 1, 1), colorComponentFrom(s, 2, 1), colorComponentFrom(s, 3, 1),
            colorComponentFrom(s, 0, 1));
    case 6:
        return fromComponents(colorComponentFrom(s, 0, 2), colorComponentFrom(s, 2, 2), colorComponentFrom(s, 4, 2), 1);
    case 8:
        return fromComponents(colorComponentFrom(s, 2, 2), colorComponentFrom(s, 4, 2), colorComponentFrom(s, 6, 2),
            colorComponentFrom(s, 0, 2));
    default:
        // Any other length, an empty text included, gives fully transparent black.
        return clearColor();
    }
}

QColor PmColor::colorWithHex(int hex)
{
    return colorWithHex(hex, 1.0);
}

QColor PmColor::colorWithHex(int hex, qreal alpha)
{
    // Only the low 24 bits are read: 0xFF9500 gives red 1, green 149 / 255, about 0.58, and blue
    // 0.
    return fromComponents(((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha);
}

QColor PmColor::colorWithRgb(const QString &rgb)
{
    const QStringList parts = rgb.split(u',');
    // Fewer than three parts is the caller's mistake; answer clear rather than read past the end.
    if (parts.size() < 3)
        return clearColor();
    auto part = [&parts](int i) { return TextValue::integerValue(parts.at(i)) / 255.0; };
    // A fourth part is alpha on the same 0 to 255 scale; parts past the fourth are ignored, and
    // values outside 0 to 255 are clamped.
    return fromComponents(part(0), part(1), part(2), parts.size() > 3 ? part(3) : 1.0);
}

std::array<qreal, 8> PmColor::gradientColorWithHexString(const QString &hexString)
{
    QStringList colors = hexString.split(u',');
    if (colors.size() < 2)
        colors = { colors.value(0), colors.value(0) };
    std::array<qreal, 8> out {};
    for (int c = 0; c < 2; ++c) {
        const QString s = QString(colors.at(c)).remove(u'#').toUpper();
        qreal *rgba = out.data() + c * 4;
        // An entry of any other length leaves its four slots at 0 from the zero-initialised array.
        if (s.size() == 6) {
            rgba[0] = colorComponentFrom(s, 0, 2);
            rgba[1] = colorComponentFrom(s, 2, 2);
            rgba[2] = colorComponentFrom(s, 4, 2);
            rgba[3] = 1;
        } else if (s.size() == 8) {
            rgba[0] = colorComponentFrom(s, 2, 2);
            rgba[1] = colorComponentFrom(s, 4, 2);
            rgba[2] = colorComponentFrom(s, 6, 2);
            rgba[3] = colorComponentFrom(s, 0, 2);
        }
    }
    return out;
}
