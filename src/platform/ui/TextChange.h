#pragma once

#include <QString>
#include <functional>

// One edit of a text: the range it replaced in the old text and what went there.
struct TextChange {
    int location = 0;
    int length = 0;
    QString replacement;

    // The edit that turns before into after. The cursor after the edit settles ties ("aa" -> "aaa"):
    // the text behind the cursor is taken as untouched.
    static TextChange between(const QString &before, const QString &after, int cursorAfter);
    // The edit made in place of the range at start (length characters, 0 for a caret) that leaves the text read
    // leaves; read itself when no such edit does. A line edit's texts alone take "." typed over ".2" of ".25" for
    // the deletion of "2"; where the person's caret or selection stood says what was really typed.
    static TextChange madeAt(const QString &before, const TextChange &read, int start, int length);

    // This edit on before, kept to a text of at most limit characters: unchanged when it fits or does not
    // make the text longer; otherwise the inserted text is cut to the room left, on whole characters as a person
    // sees them (never half a flag or an emoji sequence).
    TextChange fittedTo(const QString &before, qsizetype limit) const;

    // An edit hook's answer that keeps a text within limit characters: true lets this edit on before through;
    // otherwise the part of it that fits, if any, goes to putInstead and the edit itself is refused.
    bool admitWithin(
        const QString &before, qsizetype limit, const std::function<void(const TextChange &)> &putInstead) const;

    bool operator==(const TextChange &other) const = default;
};
