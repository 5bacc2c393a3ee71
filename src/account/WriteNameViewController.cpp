/*
 * Lays out a nickname page with one field and a confirm button. On confirm it hands the field's
 * text to the delegate, then pops the page.
 */
#include "account/WriteNameViewController.h"

#include "account/AccountForm.h"
#include "account/WriteNameViewControllerDelegate.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "ui/Window.h"

WriteNameViewController::WriteNameViewController(QWidget *parent)
    : ViewController(parent)
{
}

void WriteNameViewController::viewDidLoad()
{
    setTitle(QStringLiteral("昵称"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    View *panel = AccountForm::panel(this, QRect(0, 15, Window::kWidth, 44));
    nameTF = AccountForm::field(
        panel, QRect(15, 0, Window::kWidth - 30, 44), QStringLiteral("请输入昵称"), QStringLiteral("nameTF"));
    // The button sits 25 points below the 44-high panel that starts at y 15 (15 + 44 + 25 = 84),
    // and both are inset 15 on each side.
    submitButton = AccountForm::confirmButton(this, QRect(15, 84, Window::kWidth - 30, 44), QStringLiteral("确定"));
    connect(submitButton, &Button::clicked, this, &WriteNameViewController::submit);
}

// Reached only from the button made in viewDidLoad, so nameTF is set by then.
void WriteNameViewController::submit()
{
    // This page takes the text unchecked.
    if (delegate)
        delegate->cellSelcteWithStr(nameTF->text());
    // The delegate hears the text while this page is still on the stack.
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
