#pragma once

#include "ui/OutsideDrop.h"
#include "ui/TextChange.h"

#include <QLineEdit>
#include <functional>
#include <optional>

// A one-line text input as the screens expect of a phone: placeholder, secure entry, clear button,
// keyboard type and a hook that sees every edit a person makes before it lands.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        EmailAddress,
        DecimalPad
    };

    explicit TextField(QWidget *parent = nullptr);
    ~TextField() override;

    // While shouldChangeCharacters is being asked, the text before the edit.
    QString text() const { return m_reviewing ? m_committed : QLineEdit::text(); }
    // Programmatic changes are not offered to shouldChangeCharacters.
    void setText(const QString &text);
    void clear();
    // Puts replacement in place of a range of text() as one step the person can undo, without asking
    // shouldChangeCharacters; the caret goes after it. From inside shouldChangeCharacters it goes in as soon as
    // the edit being asked about has been refused.
    void replaceText(int location, int length, const QString &replacement);
    // A shouldChangeCharacters answer that keeps the text within limit characters, as TextView::fitEdit.
    bool fitEdit(int location, int length, const QString &replacement, qsizetype limit);

    void setPlaceholder(const QString &placeholder) { setPlaceholderText(placeholder); }
    QString placeholder() const { return placeholderText(); }
    void setTextColor(const QColor &color);
    void setPlaceholderColor(const QColor &color);

    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }

    void setClearButtonMode(ClearButtonMode mode);
    ClearButtonMode clearButtonMode() const { return m_clearMode; }

    // What a person puts in (keys, paste, input method, drop) must be what the keyboard could produce, judged on
    // whole characters (digits only on the number pad); an edit that is not is refused whole, before
    // shouldChangeCharacters is asked. setText is not checked, nor are undo and redo: they go back to texts the field
    // held.
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboardType; }

    bool isEditing() const { return m_editing; }
    void becomeFirstResponder();
    void resignFirstResponder();

    // Asked for every user edit: the range it replaces in the current text and the new text for it.
    // Answering false leaves the text as it was. Also asked about the drop of text from another program hovering over
    // the field, which changes nothing: what it would put in itself meanwhile is not put in.
    std::function<bool(int location, int length, const QString &replacement)> shouldChangeCharacters;
    // Asked when Return is pressed; false swallows the key (no returnPressed).
    std::function<bool()> shouldReturn;

Q_SIGNALS:
    void didBeginEditing();
    void didEndEditing();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class TextFieldValidator;
    bool keyboardAdmits(const QString &inserted) const;
    void updateClearButton();
    bool reviewEdit(QString &proposed, int &cursor);
    void put(const TextChange &edit);
    // Runs an undo or redo of the line edit.
    void restore(const std::function<void()> &step);
    // Runs a paste of the line edit.
    void pasting(const std::function<void()> &step);
    // The drop, on data of its own.
    void dropOwn(QDropEvent *event);
    // Whether text dropped at a point would go in, all or part of it.
    bool wouldTake(const QString &text, QPoint at);

    QString m_committed;
    // Where the caret or the selection stood before the edit being asked about: the line edit moves them only once
    // an edit is through.
    int m_placeStart = 0;
    int m_placeLength = 0;
    int m_programmatic = 0;
    quint64 m_programmaticSets = 0;
    bool m_editing = false;
    bool m_reviewing = false;
    // An undo or redo is under way: the text it comes to was let through before, so it is not asked about again.
    bool m_restoring = false;
    // A paste is under way.
    bool m_pasting = false;
    ClearButtonMode m_clearMode = ClearButtonMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
    // What the hook put in instead of the edit it was asked about, waiting for the line edit to finish that edit.
    std::optional<TextChange> m_replacing;
    OutsideDrop m_outsideDrop;
};
