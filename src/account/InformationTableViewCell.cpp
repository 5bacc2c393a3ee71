/*
 * Adds a 66 by 67 icon view at the content view's left edge, 13 pixels down.
 */
#include "account/InformationTableViewCell.h"

#include "ui/ImageView.h"

InformationTableViewCell::InformationTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    iconImageView = new ImageView(contentView());
    iconImageView->setGeometry(0, 13, 66, 67);
}
