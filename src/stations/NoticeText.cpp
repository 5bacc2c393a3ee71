#include "stations/NoticeText.h"

#include "ui/TextCut.h"

namespace {
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The code unit of a \uXXXX escape whose four digits start at i, or -1.
int unicodeEscape(const QString &text, qsizetype i)
{
    if (i + 4 > text.size())
        return -1;
    int value = 0;
    for (qsizetype k = i; k < i + 4; ++k) {
        const int digit = hexValue(text.at(k));
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// What a one-letter JSON escape stands for, or 0 when the letter names none.
char16_t escaped(char16_t c)
{
    switch (c) {
    case u'"':
    case u'\\':
    case u'/':
        return c;
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    default:
        return 0;
    }
}
} // namespace

const QString &NoticeText::trimSet()
{
    static const QString set = QStringLiteral("@[]{}#%-*+=_\\|~$?^'&()\"¥／：；（）「」＂、＜＞");
    return set;
}

QString NoticeText::trimmed(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && trimSet().contains(text.at(start)))
        ++start;
    while (end > start && trimSet().contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString NoticeText::shownText(const QString &returnString)
{
    const QString text = trimmed(returnString);
    QString out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c == u'"') {
            inString = !inString;
            continue;
        }
        if (inString && c == u'\\' && i + 1 < text.size()) {
            // An escape stands for its character; one that stands for nothing stays as written.
            const char16_t next = text.at(i + 1).unicode();
            const int value = next == u'u' ? unicodeEscape(text, i + 2) : -1;
            if (value >= 0) {
                c = char16_t(value);
                i += 5;
            } else if (const char16_t e = escaped(next)) {
                c = e;
                ++i;
            }
            // An escaped quote is a double quote too, and goes like the others.
            if (c == u'"')
                continue;
        }
        if (!TextCut::isHardLineBreak(c))
            out += QChar(c);
    }
    return out;
}
