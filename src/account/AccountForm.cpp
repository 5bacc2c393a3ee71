#include "account/AccountForm.h"

#include "ui/Font.h"
#include "ui/TextField.h"
#include "ui/View.h"

TextField *AccountForm::field(QWidget *parent, const QRect &frame, const QString &placeholder,
                              const QString &objectName)
{
    auto *field = new TextField(parent);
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
    line->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));
    return line;
}
