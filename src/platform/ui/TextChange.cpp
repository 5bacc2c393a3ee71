/*
 * Works out single-range text edits. between() finds the edit by comparing two texts from both
 * ends, and madeAt() moves that result to where the caret or selection stood. fittedTo() trims an
 * insertion to a length limit on whole characters, and admitWithin() turns that into a yes or a
 * smaller edit for the caller to put in.
 */
#include "ui/TextChange.h"

#include "ui/TextCut.h"

#include <algorithm>

TextChange TextChange::between(const QString &before, const QString &after, int cursorAfter)
{
    const int oldLen = int(before.size());
    const int newLen = int(after.size());
    const int cursor = std::clamp(cursorAfter, 0, newLen);

    int suffix = 0;
    // Capping the suffix at newLen - cursor keeps the text behind the cursor out of it. For "aa"
    // to "aaa" with cursor 1, suffix is 2 and prefix 0, giving {0,0,"a"}; with cursor 3, suffix is
    // 0 and prefix 2, giving {2,0,"a"}.
    const int maxSuffix = std::min(oldLen, newLen - cursor);
    while (suffix < maxSuffix && before.at(oldLen - 1 - suffix) == after.at(newLen - 1 - suffix))
        ++suffix;
    int prefix = 0;
    // The prefix may not reach into the suffix already matched in the shorter text.
    const int maxPrefix = std::min(oldLen, newLen) - suffix;
    while (prefix < maxPrefix && before.at(prefix) == after.at(prefix))
        ++prefix;

    // Never split a surrogate pair: a change inside one covers the whole character.
    if (prefix > 0 && before.at(prefix - 1).isHighSurrogate())
        --prefix;
    if (suffix > 0 && before.at(oldLen - suffix).isLowSurrogate() && oldLen - suffix - 1 >= prefix)
        --suffix;

    return TextChange { prefix, oldLen - prefix - suffix, after.mid(prefix, newLen - prefix - suffix) };
}

TextChange TextChange::madeAt(const QString &before, const TextChange &read, int start, int length)
{
    const QString after = QString(before).replace(read.location, read.length, read.replacement);
    const qsizetype kept = before.size() - start - length;
    const qsizetype inserted = after.size() - start - kept;
    // Falls back to read when the place lies outside either text, or when, at a caret, the edit
    // would neither remove nor insert anything.
    if (start < 0 || length < 0 || kept < 0 || inserted < 0 || (length == 0 && inserted == 0))
        return read;
    // The place is only taken when after keeps the text before start and the last kept characters
    // exactly as before had them.
    if (QStringView(after).left(start) != QStringView(before).left(start)
        || QStringView(after).right(kept) != QStringView(before).right(kept))
        return read;
    return TextChange { start, length, after.mid(start, inserted) };
}

TextChange TextChange::fittedTo(const QString &before, qsizetype limit) const
{
    const qsizetype kept = before.size() - length;
    if (kept + replacement.size() <= limit || replacement.size() <= length)
        return *this;
    // Cut among the text before it, so that a character begun there (the first half of a flag, an emoji before a
    // joiner) counts as one with what the insertion adds to it.
    const QString prefix = before.left(location);
    const qsizetype room = limit - kept;
    const qsizetype fits = TextCut::wholeLength(prefix + replacement, prefix.size() + room) - prefix.size();
    return TextChange { location, length, replacement.left(qMax<qsizetype>(0, fits)) };
}

bool TextChange::admitWithin(
    const QString &before, qsizetype limit, const std::function<void(const TextChange &)> &putInstead) const
{
    const TextChange fit = fittedTo(before, limit);
    if (fit == *this)
        return true;
    if (!fit.replacement.isEmpty())
        putInstead(fit);
    return false;
}
