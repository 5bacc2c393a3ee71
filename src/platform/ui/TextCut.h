#pragma once

#include <QString>
#include <QStringView>

// Texts from outside can be any length; what shows them lays out only so much.
namespace TextCut {
// Where text may be cut so that at most maxLength code units stay: the last boundary between characters as a
// person sees them (a flag, an emoji sequence, a keycap, a letter with its accents) up to maxLength; the whole size
// when it fits. Only the first maxLength + 2 code units are looked at.
qsizetype wholeLength(QStringView text, qsizetype maxLength);
// The text's first maxLength code units at most, cut where wholeLength says.
QString head(const QString &text, qsizetype maxLength);
// The same with "…" in place of what was cut.
QString elided(const QString &text, qsizetype maxLength);
// A character that ends a line wherever it stands: LF, VT, FF, CR, NEL, the line and the paragraph separator.
bool isHardLineBreak(char16_t c);
} // namespace TextCut
