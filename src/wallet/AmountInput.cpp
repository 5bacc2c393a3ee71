#include "wallet/AmountInput.h"

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// At most one point and two decimals.
bool isAmount(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 || (text.indexOf(u'.', point + 1) < 0 && text.size() - point - 1 <= 2);
}
} // namespace

QString AmountInput::cut(const QString &text) const
{
    return text.size() > m_maxLength ? text.left(m_maxLength) : text;
}

bool AmountInput::type(QString &text, int &caret, int &selected, QChar key) const
{
    if (!isDigit(key) && (key != u'.' || caret == 0))
        return false;
    if (selected == 0 && text.size() >= m_maxLength && m_whenFull == WhenFull::KeepsTheText)
        return true;
    QString typed = QString(text).replace(caret, selected, key);
    int after = caret + 1;
    // The cut of a full field puts the caret at its end, where the next key then goes.
    if (typed.size() > m_maxLength) {
        typed = cut(typed);
        after = m_maxLength;
    }
    if (!isAmount(typed))
        return false;
    text = typed;
    caret = after;
    selected = 0;
    return true;
}

bool AmountInput::admits(const QString &text, int location, int length, const QString &replacement) const
{
    if (replacement.isEmpty())
        return true;
    QString typed = text;
    int caret = location;
    int selected = length;
    for (const QChar key : replacement) {
        if (!type(typed, caret, selected, key))
            return false;
    }
    // Past a full field, keys one by one can leave another text than the whole insertion cut once.
    return typed != text && typed == cut(QString(text).replace(location, length, replacement));
}

QString AmountInput::orderText(const QString &text)
{
    const QString whole = text.endsWith(u'.') ? text.chopped(1) : text;
    return whole.startsWith(u'.') ? QLatin1Char('0') + whole : whole;
}
