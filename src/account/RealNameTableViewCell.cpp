#include "account/RealNameTableViewCell.h"

#include "ui/Font.h"

RealNameTableViewCell::RealNameTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
}

void RealNameTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    imageView()->setGeometry(15, 10, 20, 20);
    imageView()->setScaledContents(true);
    textLabel()->setGeometry(45, 10, 200, 20);
    textLabel()->setFont(Font::system(14));
}
