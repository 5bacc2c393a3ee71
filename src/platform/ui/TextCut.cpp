#include "ui/TextCut.h"

#include <QTextBoundaryFinder>

#include <algorithm>

qsizetype TextCut::wholeLength(QStringView text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text.size();
    if (maxLength <= 0)
        return 0;
    // Whether a character ends at maxLength depends on what stands before and on the code point that starts there,
    // two code units at most: the rest of a long text costs nothing.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.first(std::min(text.size(), maxLength + 2)));
    finder.setPosition(maxLength);
    if (finder.isAtBoundary())
        return maxLength;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}

QString TextCut::head(const QString &text, qsizetype maxLength)
{
    return text.left(wholeLength(text, maxLength));
}

QString TextCut::elided(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    return head(text, maxLength - 1) + QChar(0x2026);
}

bool TextCut::isHardLineBreak(char16_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}
