#include "ui/TextField.h"

#include "ui/EditMenu.h"
#include "ui/Font.h"
#include "ui/PastedText.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

// QLineEdit offers every edit to its validator with the proposed text and undoes it on Invalid,
// so a refused edit never shows and never signals.
class TextFieldValidator : public QValidator {
public:
    explicit TextFieldValidator(TextField *field)
        : QValidator(field)
        , m_field(field)
    {
    }
    State validate(QString &input, int &pos) const override
    {
        return m_field->reviewEdit(input, pos) ? Acceptable : Invalid;
    }

private:
    TextField *m_field;
};

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(Font::system(17));
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setValidator(new TextFieldValidator(this));
    const auto notePlace = [this] {
        m_placeStart = hasSelectedText() ? selectionStart() : cursorPosition();
        m_placeLength = hasSelectedText() ? int(selectionLength()) : 0;
    };
    connect(this, &QLineEdit::selectionChanged, this, notePlace);
    connect(this, &QLineEdit::cursorPositionChanged, this, notePlace);
}

TextField::~TextField() = default;

bool TextField::reviewEdit(QString &proposed, int &cursor)
{
    if (proposed == m_committed)
        return true;
    if (m_programmatic > 0 || m_restoring) {
        m_committed = proposed;
        return true;
    }
    const TextChange change = TextChange::madeAt(
        m_committed, TextChange::between(m_committed, proposed, cursor), m_placeStart, m_placeLength);
    // The line edit reads a paste once and hands the text on as it read it; an empty one (a clipboard emptied by
    // another program as it was read) would only take out the selection.
    if (!keyboardAdmits(change.replacement) || (m_pasting && change.replacement.isEmpty()))
        return false;
    if (!shouldChangeCharacters) {
        m_committed = proposed;
        return true;
    }
    const quint64 setsBefore = m_programmaticSets;
    m_reviewing = true;
    const bool allowed = shouldChangeCharacters(change.location, change.length, change.replacement);
    m_reviewing = false;
    // The hook may have put its own text in (say, a reformatted number); that text stands.
    if (m_programmaticSets != setsBefore)
        return false;
    if (allowed)
        m_committed = proposed;
    return allowed;
}

void TextField::setText(const QString &text)
{
    if (m_outsideDrop.isAsking()) {
        m_outsideDrop.notePut(text != QLineEdit::text());
        return;
    }
    ++m_programmatic;
    ++m_programmaticSets;
    const bool reviewing = std::exchange(m_reviewing, false);
    QLineEdit::setText(text);
    m_committed = QLineEdit::text();
    m_reviewing = reviewing;
    --m_programmatic;
}

void TextField::clear()
{
    setText(QString());
}

void TextField::replaceText(int location, int length, const QString &replacement)
{
    const int size = int(text().size());
    const int from = std::clamp(location, 0, size);
    const TextChange edit { from, std::clamp(length, 0, size - from), replacement };
    if (m_outsideDrop.isAsking()) {
        m_outsideDrop.notePut(edit.length > 0 || !edit.replacement.isEmpty());
        return;
    }
    if (!m_reviewing) {
        put(edit);
        return;
    }
    // The line edit is in the middle of the edit being asked about; refused, it is undone, and this follows.
    ++m_programmaticSets;
    m_replacing = edit;
}

void TextField::put(const TextChange &edit)
{
    ++m_programmatic;
    setCursorPosition(edit.location);
    if (edit.length > 0)
        setSelection(edit.location, edit.length);
    insert(edit.replacement);
    --m_programmatic;
}

bool TextField::fitEdit(int location, int length, const QString &replacement, qsizetype limit)
{
    return TextChange { location, length, replacement }.admitWithin(
        text(), limit, [this](const TextChange &fit) { replaceText(fit.location, fit.length, fit.replacement); });
}

bool TextField::event(QEvent *event)
{
    QPointer<TextField> self(this);
    const bool handled = QLineEdit::event(event);
    if (self && m_replacing)
        put(*std::exchange(m_replacing, std::nullopt));
    return handled;
}

void TextField::setTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void TextField::setPlaceholderColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, color);
    setPalette(pal);
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    m_clearMode = mode;
    updateClearButton();
}

void TextField::updateClearButton()
{
    bool on = false;
    switch (m_clearMode) {
    case ClearButtonMode::Never:
        break;
    case ClearButtonMode::WhileEditing:
        on = m_editing;
        break;
    case ClearButtonMode::UnlessEditing:
        on = !m_editing;
        break;
    case ClearButtonMode::Always:
        on = true;
        break;
    }
    if (isClearButtonEnabled() != on)
        setClearButtonEnabled(on);
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    Qt::InputMethodHints hints = inputMethodHints()
        & ~(Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly | Qt::ImhEmailCharactersOnly
            | Qt::ImhUrlCharactersOnly | Qt::ImhLatinOnly | Qt::ImhPreferNumbers);
    switch (type) {
    case KeyboardType::NumberPad:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::DecimalPad:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::PhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::EmailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::URL:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    case KeyboardType::ASCIICapable:
        hints |= Qt::ImhLatinOnly;
        break;
    case KeyboardType::NumbersAndPunctuation:
        hints |= Qt::ImhPreferNumbers;
        break;
    case KeyboardType::Default:
        break;
    }
    setInputMethodHints(hints);
}

bool TextField::keyboardAdmits(const QString &inserted) const
{
    const auto only = [&inserted](auto admitted) {
        const QList<uint> characters = inserted.toUcs4();
        return std::all_of(characters.cbegin(), characters.cend(), admitted);
    };
    const auto digit = [](uint c) { return c >= '0' && c <= '9'; };
    switch (m_keyboardType) {
    case KeyboardType::NumberPad:
        return only(digit);
    case KeyboardType::DecimalPad:
        return only([&](uint c) { return digit(c) || c == '.'; });
    case KeyboardType::PhonePad:
        return only([&](uint c) { return digit(c) || c == '+' || c == '*' || c == '#'; });
    default:
        return true;
    }
}

void TextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

void TextField::resignFirstResponder()
{
    if (hasFocus())
        clearFocus();
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && shouldReturn && !shouldReturn()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        restore([&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasting([&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::pasting(const std::function<void()> &step)
{
    const bool pasting = std::exchange(m_pasting, true);
    step();
    m_pasting = pasting;
}

void TextField::restore(const std::function<void()> &step)
{
    // Judged as a new edit, an undo to a text the field would not take now (a dash a page put in) stays on screen
    // refused, and the line edit takes back no edit after that. In secure entry an undo clears: an edit like any other.
    const bool restoring = std::exchange(m_restoring, echoMode() == QLineEdit::Normal);
    step();
    m_restoring = restoring;
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    EditMenu::route(menu, this,
        { { QLatin1String("edit-undo"), SLOT(undo()), [this] { restore([this] { undo(); }); } },
            { QLatin1String("edit-redo"), SLOT(redo()), [this] { restore([this] { redo(); }); } },
            { QLatin1String("edit-paste"), SLOT(paste()), [this] { pasting([this] { paste(); }); } } });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void TextField::dragMoveEvent(QDragMoveEvent *event)
{
    OutsideDrop::hover(event, std::bind_front(&TextField::wouldTake, this), [&] { QLineEdit::dragMoveEvent(event); });
}

bool TextField::wouldTake(const QString &text, QPoint at)
{
    if (text.isEmpty() || !keyboardAdmits(text))
        return false;
    const int position = cursorPositionAt(at);
    return !shouldChangeCharacters || m_outsideDrop.ask([&] { return shouldChangeCharacters(position, 0, text); });
}

void TextField::dropEvent(QDropEvent *event)
{
    PastedText::drop(event, [this](QDropEvent *own) { dropOwn(own); });
}

void TextField::dropOwn(QDropEvent *event)
{
    const QString before = QLineEdit::text();
    QLineEdit::dropEvent(event);
    if (OutsideDrop::isOutside(event)) {
        OutsideDrop::answer(event, QLineEdit::text() != before || m_replacing);
        return;
    }
    // The line edit accepts the drag's move even when its text refused the drop; a view the text came from would
    // then take it out. Refused, or let in only in part (by the hook, once this event is over), the drop moves
    // nothing.
    if (QLineEdit::text() == before) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_editing) {
        m_editing = true;
        updateClearButton();
        Q_EMIT didBeginEditing();
    }
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Losing the window or opening the context menu does not end editing.
    if (m_editing && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_editing = false;
        updateClearButton();
        Q_EMIT didEndEditing();
    }
}
