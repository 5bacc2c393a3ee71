#pragma once

#include <QRect>
#include <QString>

class QWidget;
class TextField;
class View;

// The borderless 15-point fields and hairlines the account pages' forms are made of.
namespace AccountForm {
TextField *field(QWidget *parent, const QRect &frame, const QString &placeholder, const QString &objectName = {});
View *separator(QWidget *parent, const QRect &frame);
} // namespace AccountForm
