/*
 * Lays out a settings row after each base layout: a 20×20 unscaled, centred icon at x 15 and the
 * 14-point title at x 45. Cells carry the "ID" identifier that the list dequeues.
 */
#include "wallet/PayTotalTableViewCell.h"

#include "ui/Font.h"

#include <QLabel>

PayTotalTableViewCell::PayTotalTableViewCell(QWidget *parent)
    : TableViewCell(Style::Default, QStringLiteral("ID"), parent)
{
    setAccessoryType(Accessory::DisclosureIndicator);
}

void PayTotalTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    imageView()->setGeometry(15, 10, 20, 20);
    imageView()->setScaledContents(false);
    imageView()->setAlignment(Qt::AlignCenter);
    textLabel()->setGeometry(45, 10, 200, 20);
    textLabel()->setFont(Font::system(14));
}
