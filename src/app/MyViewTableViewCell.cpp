/*
 * A table row whose image and title sit at fixed places, with the image scaled into a 20 by 20
 * box.
 */
#include "app/MyViewTableViewCell.h"

#include "ui/Font.h"
#include "ui/Images.h"

MyViewTableViewCell::MyViewTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    textLabel()->setFont(Font::system(14));
}

void MyViewTableViewCell::setImageNamed(const QString &name)
{
    imageView()->setPixmap(Images::named(name, QSize(20, 20), devicePixelRatioF()));
    layoutSubviews();
}

void MyViewTableViewCell::layoutSubviews()
{
    // The base layout runs first, so the fixed frames set after it override whatever it chose.
    TableViewCell::layoutSubviews();
    imageView()->setScaledContents(true);
    imageView()->setGeometry(15, 10, 20, 20);
    textLabel()->setGeometry(50, 10, 200, 20);
}
