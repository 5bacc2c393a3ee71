/*
 * Builds opaque colours from hex texts, with the view background as one fixed case.
 */
#include "app/UIColorAddition.h"

#include "app/PmColor.h"

std::optional<QColor> UIColorAddition::colorWithHex(const QString &hex)
{
    if (hex.isNull() || hex.size() < 7)
        return std::nullopt;
    return QColor::fromRgbF(float(PmColor::colorComponentFrom(hex, 1, 2)),
        float(PmColor::colorComponentFrom(hex, 3, 2)), float(PmColor::colorComponentFrom(hex, 5, 2)), 1.0f);
}

QColor UIColorAddition::viewBackColor()
{
    // Dereferenced without a check: the literal has seven characters, so colorWithHex returns a
    // value.
    return *colorWithHex(QStringLiteral("#f7f7f7"));
}
