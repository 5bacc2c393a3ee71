/*
 * Shows the sex choice as a pushed page: viewDidLoad lays two left-aligned rows on a panel. A tap
 * reports the row's title to the delegate before popping back, so the delegate runs while this
 * page is still on the stack.
 */
#include "account/SexChooseViewController.h"

#include "account/AccountForm.h"
#include "account/SexChooseViewControllerDelegate.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/View.h"
#include "ui/Window.h"

SexChooseViewController::SexChooseViewController(QWidget *parent)
    : ViewController(parent)
{
}

void SexChooseViewController::viewDidLoad()
{
    setTitle(QStringLiteral("性别选择"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    View *panel = AccountForm::panel(this, QRect(0, 15, Window::kWidth, 89));
    // Rows at y 0 and 45, each 44 tall, leave the one-point separator at y 44 and fill the
    // 89-point panel exactly.
    AccountForm::separator(panel, QRect(15, 44, Window::kWidth - 15, 1));
    auto makeButton = [this, panel](const QString &title, int y) {
        auto *button = new Button(title, panel);
        button->setGeometry(15, y, Window::kWidth - 30, 44);
        button->setTitleFont(Font::system(15));
        button->setTitleColor(Qt::black);
        button->setContentHorizontalAlignment(Qt::AlignLeft);
        connect(button, &Button::clicked, this, [this, button] { chosen(button); });
        return button;
    };
    manButton = makeButton(QStringLiteral("男"), 0);
    girlButton = makeButton(QStringLiteral("女"), 45);
}

void SexChooseViewController::chosen(Button *button)
{
    if (delegate)
        delegate->ButtonSelcteWithStr(button->currentTitle());
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
