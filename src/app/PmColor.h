#pragma once

#include <QColor>
#include <QString>
#include <array>

// Colours from texts of hex digits and from integers.
class PmColor {
public:
    // 3 (RGB), 4 (ARGB), 6 (RRGGBB) or 8 (AARRGGBB) hex digits, "#" anywhere ignored; anything else is clear.
    static QColor colorWithHexString(const QString &hexString);
    // One component 0 to 1 from length (1 or 2) digits at start; a single digit is doubled ("A" reads "AA").
    static qreal colorComponentFrom(const QString &string, int start, int length);
    static QColor colorWithHex(int hex);
    static QColor colorWithHex(int hex, qreal alpha);
    // "r,g,b" or "r,g,b,a", each 0 to 255.
    static QColor colorWithRgb(const QString &rgb);
    // Two hex colours "first,second" (one is used twice): red, green, blue, opacity of each, in that order.
    static std::array<qreal, 8> gradientColorWithHexString(const QString &hexString);

    static QColor clearColor() { return QColor(0, 0, 0, 0); }
};
