/*
 * Builds the settings row. The constructor places an icon view and a 15-point title label at fixed
 * spots in the content view. Each layout pass runs the base layout first, then puts the standard
 * image view back into the same 20-by-20 box at (15, 10).
 */
#include "account/SetTableViewCell.h"

#include "ui/Font.h"
#include "ui/ImageView.h"

#include <QLabel>

SetTableViewCell::SetTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    titleImage = new ImageView(contentView());
    titleImage->setGeometry(15, 10, 20, 20);
    titleLabel = new QLabel(contentView());
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(50, 12, 200, 20);
    titleLabel->setFont(Font::system(15));
}

void SetTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // Aspect fit: the image is drawn to the box's size with its proportions kept.
    imageView()->setScaledContents(false);
    imageView()->setAlignment(Qt::AlignCenter);
    imageView()->setGeometry(15, 10, 20, 20);
}
