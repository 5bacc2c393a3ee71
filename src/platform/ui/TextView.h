#pragma once

#include "ui/OutsideDrop.h"
#include "ui/TextChange.h"

#include <QPlainTextEdit>
#include <functional>
#include <optional>

class DragTracker;

// A multi-line text input with a placeholder shown while it is empty and the same edit hook as TextField.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);
    ~TextView() override;

    // While shouldChangeText is being asked, the text before the edit.
    QString text() const { return m_reviewing ? m_committed : toPlainText(); }
    // Programmatic changes are not offered to shouldChangeText. The caret goes to the end, as on the phone, and the
    // view scrolls to it; a read-only view shows its top.
    void setText(const QString &text);
    void setCursorPosition(int position);
    // Puts replacement in place of a range of text() as one step the person can undo, without asking
    // shouldChangeText; the caret goes after it. Safe from inside shouldChangeText.
    void replaceText(int location, int length, const QString &replacement);
    // A shouldChangeText answer that keeps the text within limit characters: an edit that fits goes through; of one
    // that does not, what fits goes in as the person's edit (one step to undo) and the edit itself is refused.
    bool fitEdit(int location, int length, const QString &replacement, qsizetype limit);

    void setPlaceholder(const QString &placeholder) { setPlaceholderText(placeholder); }
    QString placeholder() const { return placeholderText(); }
    void setTextColor(const QColor &color);
    void setPlaceholderColor(const QColor &color);

    bool isEditing() const { return m_editing; }
    void resignFirstResponder();

    // Asked for every user edit with the range it replaces and the new text for it; false takes it back. Also asked,
    // as TextField::shouldChangeCharacters is, about a drop from another program hovering over the view.
    std::function<bool(int location, int length, const QString &replacement)> shouldChangeText;

Q_SIGNALS:
    // Only for edits that were kept (textChanged also fires for one that was taken back).
    void textDidChange();
    void didBeginEditing();
    void didEndEditing();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void contentsDidChange();
    // shouldChangeText's answer; nullopt when the hook put a text of its own in.
    std::optional<bool> ask(const TextChange &change);
    // Asks about putting text in place of the selection before it reaches the document.
    bool offer(const QString &text);
    // Runs an edit that cannot be asked about beforehand as one undo step, so a refused one leaves the history
    // with it; false when the text came out as it was (the caret and the selection then are as they were too).
    bool asOneStep(const std::function<void()> &edit);
    void takeBack(const TextChange &change);
    // Runs an undo or redo of the document, from the keys or the menu.
    void restore(const std::function<void()> &step);
    // Whether text dropped at a point of the viewport would go in, all or part of it.
    bool wouldTake(const QString &text, QPoint at);
    // The drop, on data of its own.
    void dropOwn(QDropEvent *event);
    bool dragShouldBegin(QPoint delta);
    void dragMoved(QPoint delta);

    DragTracker *m_tracker = nullptr;
    // The first line shown when a drag over a read-only text began; none while no drag is on.
    std::optional<int> m_dragStartLine;
    QString m_committed;
    int m_programmatic = 0;
    quint64 m_programmaticSets = 0;
    bool m_editing = false;
    bool m_reviewing = false;
    // Undo and redo go only through texts that were let through, so they are not asked about again.
    bool m_restoring = false;
    int m_oneStep = 0;
    std::optional<TextChange> m_offered;
    OutsideDrop m_outsideDrop;
};
