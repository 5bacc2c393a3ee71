/*
 * Builds the sex pop-up card: two full-width 44-point buttons under the title, each with a
 * one-point line at its top. Each tap goes through chosen, which hands the button's title to the
 * delegate, if set, and then removes the pop-up.
 */
#include "account/SexChooseView.h"

#include "account/SexChooseViewControllerDelegate.h"
#include "app/KSingleLineView.h"
#include "ui/Button.h"
#include "ui/Font.h"

SexChooseView::SexChooseView()
    : AccountPopupView(QStringLiteral("选择性别"), 136)
{
    setObjectName(QStringLiteral("SexChooseView"));
    auto makeButton = [this](const QString &title, int y) {
        auto *button = new Button(title, bgView);
        button->setGeometry(0, y, kCardWidth, 44);
        button->setTitleFont(Font::system(16));
        button->setTitleColor(QColor(0x1B, 0x7A, 0xFE));
        connect(button, &Button::clicked, this, [this, button] { chosen(button); });
        new KSingleLineView(QRect(0, y, kCardWidth, 1), bgView);
        return button;
    };
    manButton = makeButton(QStringLiteral("男"), 46);
    girlButton = makeButton(QStringLiteral("女"), 91);
}

SexChooseView *SexChooseView::getInstance()
{
    // Each call makes a fresh pop-up.
    return new SexChooseView;
}

void SexChooseView::chosen(Button *button)
{
    if (delegate)
        delegate->ButtonSelcteWithStr(button->currentTitle());
    remove();
}
