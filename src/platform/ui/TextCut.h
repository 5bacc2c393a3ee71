#pragma once

#include <QString>

// Texts from outside can be any length; what shows them lays out only so much.
namespace TextCut {
// The text's first maxLength code units at most, never half of a surrogate pair.
QString head(const QString &text, qsizetype maxLength);
// The same with "…" in place of what was cut.
QString elided(const QString &text, qsizetype maxLength);
// A character that ends a line wherever it stands: LF, VT, FF, CR, NEL, the line and the paragraph separator.
bool isHardLineBreak(char16_t c);
} // namespace TextCut
