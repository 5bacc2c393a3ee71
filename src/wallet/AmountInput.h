#pragma once

#include <QString>
#include <functional>

// What the amount fields (top-up and charge code) take: digits and at most one point, the point never first, at
// most two decimals, within the field's length. Every edit is judged by the text it leaves, nothing is remembered
// between edits, so an undo or redo back to a text the field held leaves the next key judged right.
class AmountInput {
public:
    // What a key does to a full field: the top-up field takes it and is cut back to its length, the charge-code
    // field keeps its text.
    enum class WhenFull { CutsTheEnd, KeepsTheText };

    constexpr AmountInput(int maxLength, WhenFull whenFull)
        : m_maxLength(maxLength)
        , m_whenFull(whenFull)
    {
    }

    // The field's shouldChangeCharacters answer for an edit of text. A deletion is always taken. An insertion (a
    // key, a paste, an input method's commit, a drop) goes in only as its characters typed one by one would, whole
    // or not at all; one that would change nothing is refused where it was typed.
    bool admits(const QString &text, int location, int length, const QString &replacement) const;
    // The text cut to the field's length.
    QString cut(const QString &text) const;

    // The amount a checked text stands for, as an order carries it: digits with at most two decimals behind a
    // point, which the backend refuses bare at either end. A point in front has its 0 (".5" is "0.5"), a point at
    // the end goes ("5." is "5").
    static QString orderText(const QString &text);

private:
    // One key at caret, in place of selected characters: false when refused, else text and caret as it leaves them.
    bool type(QString &text, int &caret, int &selected, QChar key) const;

    int m_maxLength;
    WhenFull m_whenFull;
};
