#pragma once

#include <QString>

// One edit of a text: the range it replaced in the old text and what went there.
struct TextChange {
    int location = 0;
    int length = 0;
    QString replacement;

    // The edit that turns before into after. The cursor after the edit settles ties ("aa" -> "aaa"):
    // the text behind the cursor is taken as untouched.
    static TextChange between(const QString &before, const QString &after, int cursorAfter);

    bool operator==(const TextChange &other) const = default;
};
