#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class ViewController;

// What the charging pages share: the grey page colour, the toast, the 23-point bar buttons and plain labels.
namespace ChargingPage {
inline const QColor kBackground { 0xEF, 0xEF, 0xF4 };
inline const QColor kGreen { 0x64, 0xBC, 0x42 };

void toast(const QString &text);
// "top_btn_ic_back.png" on the left.
void setBackButton(ViewController *page, std::function<void()> action);
// "top_btn_ic_list.png" on the right.
void setListButton(ViewController *page, std::function<void()> action);
// Pops the page's own navigation stack to its root.
void popToRoot(ViewController *page);
// The label's text colour (its palette and a style rule, which wins over palettes set above it).
void setTextColor(QLabel *label, const QColor &color);
QLabel *label(QWidget *parent, const QRect &frame, int fontSize, const QString &text = {},
              const QColor &color = QColor(0x33, 0x33, 0x33), const QString &objectName = {});
} // namespace ChargingPage
