#include "ui/TextCut.h"

QString TextCut::head(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype length = qMax<qsizetype>(0, maxLength);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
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
