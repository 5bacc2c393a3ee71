#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class Button;
class ImageView;
class QWidget;
class TextField;
class View;

// The borderless 15-point fields and hairlines the account pages' forms are made of.
namespace AccountForm {
TextField *field(QWidget *parent, const QRect &frame, const QString &placeholder, const QString &objectName = {});
View *separator(QWidget *parent, const QRect &frame);
// A white panel of rows, each a field with a hairline under all but the last.
View *panel(QWidget *parent, const QRect &frame);
// The green full-width confirm button with white 17-point title.
Button *confirmButton(QWidget *parent, const QRect &frame, const QString &title, const QString &objectName = {});
// The bordered SMS-code button (12-point title).
Button *codeButton(QWidget *parent, const QRect &frame, const QString &title, const QColor &border,
                   const QString &objectName = {});
// An image view over the whole button that lets taps through to it: for buttons that show a photo.
ImageView *imageOn(Button *button);
} // namespace AccountForm
