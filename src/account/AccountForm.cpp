/*
 * Factory functions that build the account forms' widgets with one shared look. Each creates a
 * fresh widget as a child of the widget passed in (for imageOn, the button itself), so Qt's parent
 * ownership deletes it along with that parent. Each function returns the widget so the caller can
 * connect it and keep a pointer. No state is shared between calls, so they can be used in any
 * order.
 */
#include "account/AccountForm.h"

#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/TextField.h"
#include "ui/View.h"

TextField *AccountForm::field(QWidget *parent, const QRect &frame, const QString &placeholder,
                              const QString &objectName)
{
    auto *field = new TextField(parent);
    // The object name is set only when one is passed; with the default empty argument the widget
    // keeps whatever name it had.
    if (!objectName.isEmpty())
        field->setObjectName(objectName);
    field->setGeometry(frame);
    field->setPlaceholder(placeholder);
    field->setFont(Font::system(15));
    field->setFrame(false);
    return field;
}

View *AccountForm::separator(QWidget *parent, const QRect &frame)
{
    auto *line = new View(frame, parent);
    // The hairline is only a filled view in light grey (0xDCDCDC), as thin as the frame it is
    // given.
    line->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));
    return line;
}

View *AccountForm::panel(QWidget *parent, const QRect &frame)
{
    auto *panel = new View(frame, parent);
    panel->setBackgroundColor(Qt::white);
    return panel;
}

Button *AccountForm::confirmButton(QWidget *parent, const QRect &frame, const QString &title,
                                   const QString &objectName)
{
    auto *button = new Button(title, parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    button->setGeometry(frame);
    button->setTitleFont(Font::system(17));
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(QColor(0x64, 0xBC, 0x42));
    button->setCornerRadius(3);
    return button;
}

Button *AccountForm::codeButton(QWidget *parent, const QRect &frame, const QString &title, const QColor &border,
                                const QString &objectName)
{
    auto *button = new Button(title, parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    button->setGeometry(frame);
    button->setTitleFont(Font::system(12));
    button->setTitleColor(border);
    // Enabled titles take the border colour. Only the disabled state gets grey 0x999999, so a
    // disabled code button is told apart by its title while its border keeps the colour.
    button->setTitleColor(QColor(0x99, 0x99, 0x99), Button::State::Disabled);
    button->setBorder(1, border);
    button->setCornerRadius(3);
    return button;
}

ImageView *AccountForm::imageOn(Button *button)
{
    auto *image = new ImageView(button);
    // Sized once to the button's rect as it is at this call; since the image is the button's
    // child, its origin is 0,0.
    image->setGeometry(button->rect());
    image->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    // Mouse events pass through the image to the button underneath, so a tap on the photo still
    // clicks the button.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}
