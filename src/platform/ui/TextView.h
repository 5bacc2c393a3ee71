#pragma once

#include <QPlainTextEdit>
#include <functional>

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

    void setPlaceholder(const QString &placeholder) { setPlaceholderText(placeholder); }
    QString placeholder() const { return placeholderText(); }
    void setTextColor(const QColor &color);
    void setPlaceholderColor(const QColor &color);

    bool isEditing() const { return m_editing; }
    void resignFirstResponder();

    // Asked for every user edit with the range it replaces and the new text for it; false takes it back.
    std::function<bool(int location, int length, const QString &replacement)> shouldChangeText;

Q_SIGNALS:
    // Only for edits that were kept (textChanged also fires for one that was taken back).
    void textDidChange();
    void didBeginEditing();
    void didEndEditing();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void contentsDidChange();

    QString m_committed;
    int m_programmatic = 0;
    quint64 m_programmaticSets = 0;
    bool m_editing = false;
    bool m_reviewing = false;
};
