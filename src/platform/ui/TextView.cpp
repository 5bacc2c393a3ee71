#include "ui/TextView.h"

#include "ui/DragTracker.h"
#include "ui/EditMenu.h"
#include "ui/Font.h"
#include "ui/PastedText.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <utility>

namespace {
// The text a key puts in place of the selection, or a null string for a key that does something else.
QString typedText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = event->text();
    const bool control = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    if (text.isEmpty() || control || !(text.at(0).isPrint() || text.at(0).isHighSurrogate()))
        return {};
    return text;
}

// Keys that take text out. They cannot be asked about beforehand (what a word or a line is, the layout knows).
bool deletes(const QKeyEvent *event)
{
    static const QKeySequence::StandardKey keys[]
        = { QKeySequence::Backspace, QKeySequence::Delete, QKeySequence::Cut, QKeySequence::DeleteStartOfWord,
              QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine };
    return event->key() == Qt::Key_Backspace
        || std::any_of(std::begin(keys), std::end(keys), [event](auto key) { return event->matches(key); });
}
} // namespace

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFont(Font::system(12));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, &TextView::contentsDidChange);
    // A text to read moves with the finger, as the other scrolling views do; one being edited keeps the drag
    // for selecting.
    m_tracker = new DragTracker(viewport(),
        {
            nullptr,
            [this](QPoint delta) { return dragShouldBegin(delta); },
            [this](QPoint delta) { dragMoved(delta); },
            [this](QPointF) { m_dragStartLine.reset(); },
        });
}

TextView::~TextView()
{
    delete m_tracker;
}

bool TextView::dragShouldBegin(QPoint delta)
{
    if (!isReadOnly() || qAbs(delta.y()) <= qAbs(delta.x()) || verticalScrollBar()->maximum() == 0)
        return false;
    m_dragStartLine = verticalScrollBar()->value();
    return true;
}

void TextView::dragMoved(QPoint delta)
{
    if (!m_dragStartLine)
        return;
    // This view scrolls by lines.
    const int lines = qRound(qreal(delta.y()) / fontMetrics().lineSpacing());
    verticalScrollBar()->setValue(*m_dragStartLine - lines);
}

void TextView::setText(const QString &text)
{
    if (m_outsideDrop.isAsking()) {
        m_outsideDrop.notePut(text != toPlainText());
        return;
    }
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

void TextView::replaceText(int location, int length, const QString &replacement)
{
    if (m_outsideDrop.isAsking()) {
        m_outsideDrop.notePut(length > 0 || !replacement.isEmpty());
        return;
    }
    ++m_programmatic;
    ++m_programmaticSets;
    // Asked about an edit that is already in the document: it goes out first, so positions count in text().
    if (m_reviewing && toPlainText() != m_committed)
        takeBack(TextChange::between(m_committed, toPlainText(), textCursor().position()));
    const int size = int(m_committed.size());
    const int from = std::clamp(location, 0, size);
    QTextCursor edit = textCursor();
    edit.setPosition(from);
    edit.setPosition(std::clamp(from + length, from, size), QTextCursor::KeepAnchor);
    // A step of its own: not merged into the typing before it.
    edit.beginEditBlock();
    edit.insertText(replacement);
    edit.endEditBlock();
    setTextCursor(edit);
    m_committed = toPlainText();
    --m_programmatic;
}

bool TextView::fitEdit(int location, int length, const QString &replacement, qsizetype limit)
{
    return TextChange { location, length, replacement }.admitWithin(text(), limit, [this](const TextChange &fit) {
        replaceText(fit.location, fit.length, fit.replacement);
        if (!m_outsideDrop.isAsking())
            Q_EMIT textDidChange();
    });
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

std::optional<bool> TextView::ask(const TextChange &change)
{
    const quint64 setsBefore = m_programmaticSets;
    m_reviewing = true;
    const bool allowed = shouldChangeText(change.location, change.length, change.replacement);
    m_reviewing = false;
    if (m_programmaticSets != setsBefore)
        return std::nullopt;
    return allowed;
}

bool TextView::offer(const QString &text)
{
    m_offered.reset();
    if (!shouldChangeText || m_programmatic > 0)
        return true;
    const QTextCursor caret = textCursor();
    const TextChange change { caret.selectionStart(), caret.selectionEnd() - caret.selectionStart(), text };
    if (ask(change) != true)
        return false;
    m_offered = change;
    return true;
}

bool TextView::asOneStep(const std::function<void()> &edit)
{
    const QString before = toPlainText();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    QTextCursor block(document());
    block.beginEditBlock();
    ++m_oneStep;
    edit();
    // The document says what changed when the block ends, so the step is still open to take back then.
    block.endEditBlock();
    --m_oneStep;
    if (toPlainText() != before)
        return true;
    // Refused (or empty): undoing the step leaves the caret where the block began, so it goes back where it was,
    // with the selection.
    QTextCursor caret = textCursor();
    caret.setPosition(anchor);
    caret.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(caret);
    return false;
}

void TextView::contentsDidChange()
{
    const QString now = toPlainText();
    if (now == m_committed)
        return;
    const TextChange change = TextChange::between(m_committed, now, textCursor().position());
    const bool offered = std::exchange(m_offered, std::nullopt) == change;
    if (m_programmatic > 0 || m_restoring || offered || !shouldChangeText) {
        m_committed = now;
        if (m_programmatic == 0)
            Q_EMIT textDidChange();
        return;
    }
    const std::optional<bool> allowed = ask(change);
    if (!allowed)
        return;
    if (*allowed) {
        m_committed = now;
        Q_EMIT textDidChange();
        return;
    }
    takeBack(change);
}

void TextView::takeBack(const TextChange &change)
{
    ++m_programmatic;
    QTextCursor caret = textCursor();
    if (m_oneStep > 0) {
        // The edit is the document's last undo step: undone, it leaves no trace for undo or redo to find.
        document()->undo(&caret);
        document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    } else {
        QTextCursor undo(document());
        undo.setPosition(change.location);
        undo.setPosition(change.location + int(change.replacement.size()), QTextCursor::KeepAnchor);
        undo.insertText(m_committed.mid(change.location, change.length));
        caret.setPosition(change.location + change.length);
    }
    setTextCursor(caret);
    --m_programmatic;
}

void TextView::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly() || event->matches(QKeySequence::Paste)) {
        // A paste is asked about as it is put in (insertFromMimeData).
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        restore([&] { QPlainTextEdit::keyPressEvent(event); });
        return;
    }
    if (deletes(event)) {
        asOneStep([&] { QPlainTextEdit::keyPressEvent(event); });
        return;
    }
    const QString typed = typedText(event);
    if (typed.isNull()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Typing is asked about before it lands: a refused key leaves the document and its history alone.
    if (offer(typed))
        QPlainTextEdit::keyPressEvent(event);
    else
        event->accept();
    m_offered.reset();
}

void TextView::restore(const std::function<void()> &step)
{
    const bool restoring = std::exchange(m_restoring, true);
    step();
    m_restoring = restoring;
}

void TextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    // Qt gives none for a view that takes no interaction, over no link: nothing to show, as Qt's own handler does.
    if (!menu)
        return;
    EditMenu::routeUndo(
        menu, this, [this] { restore([this] { undo(); }); }, [this] { restore([this] { redo(); }); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextView::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    // The text edit lets the buttons it does not select with (the right one for its menu, the middle one that pastes)
    // go on to the page, where a press on the background ends editing. A press on the text is the text's.
    event->accept();
}

void TextView::mouseMoveEvent(QMouseEvent *event)
{
    const bool held = event->buttons() & Qt::LeftButton;
    QPlainTextEdit::mouseMoveEvent(event);
    // A drag of the selection runs inside this move and takes the button's release with it, so the view never sees
    // the press end: its autoscroll, begun by a move past its edge, would run on with the button taken as held and
    // start the drag again. The press ends here; the selection stays as the drag left it.
    if (held && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        const QTextCursor kept = textCursor();
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
            event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers());
        QCoreApplication::sendEvent(viewport(), &release);
        setTextCursor(kept);
    }
}

void TextView::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->replacementLength() != 0) {
        asOneStep([&] { QPlainTextEdit::inputMethodEvent(event); });
        return;
    }
    if (event->commitString().isEmpty() || offer(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
    } else {
        // The composition goes on; only the refused text stays out.
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&composing);
        event->accept();
    }
    m_offered.reset();
}

void TextView::insertFromMimeData(const QMimeData *source)
{
    // Every paste and drop comes here. The text is read once; the text control gets only that text, so what goes in
    // is what was asked about, and a clipboard emptied meanwhile puts nothing in (the selection stays).
    const QString text = source->text();
    if (text.isEmpty())
        return;
    // Inside a step asked about as a whole (a drop), the text that goes in is only part of the edit.
    if (m_oneStep > 0 || offer(text))
        QPlainTextEdit::insertFromMimeData(PastedText::holding(text).get());
    m_offered.reset();
}

void TextView::dragEnterEvent(QDragEnterEvent *event)
{
    OutsideDrop::hover(
        event, std::bind_front(&TextView::wouldTake, this), [&] { QPlainTextEdit::dragEnterEvent(event); });
}

void TextView::dragMoveEvent(QDragMoveEvent *event)
{
    OutsideDrop::hover(
        event, std::bind_front(&TextView::wouldTake, this), [&] { QPlainTextEdit::dragMoveEvent(event); });
}

bool TextView::wouldTake(const QString &text, QPoint at)
{
    if (text.isEmpty())
        return false;
    const int position = cursorForPosition(at).position();
    return !shouldChangeText || m_outsideDrop.ask([&] { return shouldChangeText(position, 0, text); });
}

void TextView::dropEvent(QDropEvent *event)
{
    PastedText::drop(event, [this](QDropEvent *own) { dropOwn(own); });
}

void TextView::dropOwn(QDropEvent *event)
{
    const quint64 setsBefore = m_programmaticSets;
    // A move takes the selection out, then puts it in where it is dropped: one edit, asked about once both are
    // done, or it would be seen as an insertion and a deletion.
    const bool taken = asOneStep([&] { QPlainTextEdit::dropEvent(event); });
    if (OutsideDrop::isOutside(event)) {
        OutsideDrop::answer(event, taken);
    } else if (!taken) {
        // Refused: a view it was dragged from keeps its text.
        event->ignore();
    } else if (m_programmaticSets != setsBefore) {
        // The hook put in something of its own (what fits): a copy, so the view it came from keeps all of it.
        event->setDropAction(Qt::CopyAction);
    }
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
