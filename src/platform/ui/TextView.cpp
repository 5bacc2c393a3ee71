#include "ui/TextView.h"

#include "ui/Font.h"
#include "ui/TextChange.h"

#include <QFocusEvent>

#include <algorithm>
#include <utility>

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFont(Font::system(12));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, &TextView::contentsDidChange);
}

TextView::~TextView() = default;

void TextView::setText(const QString &text)
{
    ++m_programmatic;
    ++m_programmaticSets;
    const bool reviewing = std::exchange(m_reviewing, false);
    setPlainText(text);
    // The caret goes to the end, where typing goes on, and the view follows it; a text nobody edits is read
    // from its top.
    moveCursor(isReadOnly() ? QTextCursor::Start : QTextCursor::End);
    m_committed = toPlainText();
    m_reviewing = reviewing;
    --m_programmatic;
}

void TextView::setCursorPosition(int position)
{
    QTextCursor caret = textCursor();
    caret.setPosition(std::clamp(position, 0, int(toPlainText().size())));
    setTextCursor(caret);
}

void TextView::setTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void TextView::setPlaceholderColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, color);
    setPalette(pal);
}

void TextView::resignFirstResponder()
{
    if (hasFocus())
        clearFocus();
}

void TextView::contentsDidChange()
{
    const QString now = toPlainText();
    if (now == m_committed)
        return;
    if (m_programmatic > 0 || !shouldChangeText) {
        m_committed = now;
        if (m_programmatic == 0)
            Q_EMIT textDidChange();
        return;
    }
    // The document has no validator, so a refused edit is taken back right after it landed.
    const TextChange change = TextChange::between(m_committed, now, textCursor().position());
    const quint64 setsBefore = m_programmaticSets;
    m_reviewing = true;
    const bool allowed = shouldChangeText(change.location, change.length, change.replacement);
    m_reviewing = false;
    if (m_programmaticSets != setsBefore)
        return;
    if (allowed) {
        m_committed = now;
        Q_EMIT textDidChange();
        return;
    }
    ++m_programmatic;
    QTextCursor undo(document());
    undo.setPosition(change.location);
    undo.setPosition(change.location + int(change.replacement.size()), QTextCursor::KeepAnchor);
    undo.insertText(m_committed.mid(change.location, change.length));
    QTextCursor caret = textCursor();
    caret.setPosition(change.location + change.length);
    setTextCursor(caret);
    --m_programmatic;
}

void TextView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (!m_editing) {
        m_editing = true;
        Q_EMIT didBeginEditing();
    }
}

void TextView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_editing && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_editing = false;
        Q_EMIT didEndEditing();
    }
}
