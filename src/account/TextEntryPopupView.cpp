/*
 * Builds a one-field text pop-up for subclasses. The field caps its length through fitEdit, and
 * "取消" removes the pop-up. "确定" or Return runs submit, which checks the text: on failure it toasts
 * the refusal and stays open, otherwise it calls the subclass's accepted and then removes the
 * pop-up.
 */
#include "account/TextEntryPopupView.h"

#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/TextField.h"

namespace {
// Shared look of the two bottom buttons: 16-point blue titles with a one-point grey border.
Button *cardButton(QWidget *parent, const QRect &frame, const QString &title)
{
    auto *button = new Button(title, parent);
    button->setGeometry(frame);
    button->setTitleFont(Font::system(16));
    button->setTitleColor(QColor(0x1B, 0x7A, 0xFE));
    button->setBorder(1, QColor(0xDC, 0xDC, 0xDC));
    return button;
}
} // namespace

TextEntryPopupView::TextEntryPopupView(
    const QString &title, const QString &placeholder, int maxLength, const QString &refusal)
    : AccountPopupView(title, kCardHeight)
    , m_maxLength(maxLength)
    , m_refusal(refusal)
{
    m_field = new TextField(bgView);
    m_field->setGeometry(15, 48, kCardWidth - 30, 36);
    m_field->setFont(Font::system(15));
    m_field->setPlaceholder(placeholder);
    m_field->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #DCDCDC;border-radius:3px;padding:0 4px;}"));
    // Half-point hairlines draw as one pixel here.
    cancelButton = cardButton(bgView, QRect(-1, kCardHeight - 44, kCardWidth / 2 + 1, 45), QStringLiteral("取消"));
    // With kCardHeight 150, both buttons start at y 106 and end at 151. Cancel ends at x
    // kCardWidth/2 and submit starts one point before it, so their borders share one column. For
    // an even kCardWidth, the outer left, right and bottom edges all reach one point past the
    // card.
    submitButton = cardButton(
        bgView, QRect(kCardWidth / 2 - 1, kCardHeight - 44, kCardWidth / 2 + 2, 45), QStringLiteral("确定"));
    connect(cancelButton, &Button::clicked, this, &AccountPopupView::remove);
    connect(submitButton, &Button::clicked, this, &TextEntryPopupView::submit);
    // Asked before an edit lands, the limit sees what stood before it: that stays, and of the edit only what fits
    // goes in.
    m_field->shouldChangeCharacters = [this](int location, int length, const QString &replacement) {
        return m_field->fitEdit(location, length, replacement, m_maxLength);
    };
    // Return in the field is "确定".
    m_field->shouldReturn = [this] {
        submit();
        return false;
    };
}

void TextEntryPopupView::submit()
{
    const QString text = m_field->text();
    if (!KvSimpleManager::sharedInstance()->validateTextField(text)) {
        PmMessageView::sharedInstance()->showMessage(m_refusal, true);
        return;
    }
    accepted(text);
    remove();
}
