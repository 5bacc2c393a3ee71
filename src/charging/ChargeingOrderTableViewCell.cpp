/*
 * Builds a payment-way row whose own part is a 22-point check image near the right edge, which the
 * page shows only for the chosen row.
 */
#include "charging/ChargeingOrderTableViewCell.h"

#include "ui/ImageView.h"
#include "ui/Window.h"

ChargeingOrderTableViewCell::ChargeingOrderTableViewCell()
    : TableViewCell(Style::Default, QString())
{
    _xianshiImg = new ImageView(QStringLiteral("charge_btn_ic_check"), contentView());
    _xianshiImg->setObjectName(QStringLiteral("xianshiImg"));
    _xianshiImg->setGeometry(Window::kWidth - 40, 10, 22, 22);
}
