#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colours from "#RRGGBB" texts.
class UIColorAddition {
public:
    // A null text or one shorter than 7 characters gives no colour. The first character is skipped (the "#"),
    // then three pairs of hex digits; opacity 1.
    static std::optional<QColor> colorWithHex(const QString &hex);
    static QColor viewBackColor();
};
