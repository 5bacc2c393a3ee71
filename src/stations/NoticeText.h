#pragma once

#include <QString>

// The notice line's text rules: what the map's scrolling notice shows of the notice's JSON text.
class NoticeText {
public:
    // The characters stripped from both ends of a text.
    static const QString &trimSet();
    // The text without the trim set's characters at either end.
    static QString trimmed(const QString &text);
    // The JSON text of the notice as shown: ends trimmed, each string's escapes read back to the characters
    // they stand for, then every line break and every double quote removed.
    static QString shownText(const QString &returnString);
};
