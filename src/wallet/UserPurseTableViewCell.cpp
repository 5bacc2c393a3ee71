/*
 * Builds a wallet payment-way row with a check image in its content view. Each layout puts the
 * icon at x 15, the text at x 50, and the mark 35 from the right edge, centred vertically.
 */
#include "wallet/UserPurseTableViewCell.h"

#include "ui/Font.h"
#include "ui/ImageView.h"

UserPurseTableViewCell::UserPurseTableViewCell(QWidget *parent)
    : TableViewCell(Style::Default, {}, parent)
{
    _xuanzhongImg = new ImageView(QStringLiteral("mine_btn_ic_xuanzhong.png"), contentView());
    _xuanzhongImg->setObjectName(QStringLiteral("xuanzhongImg"));
}

void UserPurseTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    imageView()->setGeometry(15, 10, 20, 20);
    textLabel()->setGeometry(50, 10, 200, 20);
    textLabel()->setFont(Font::system(14));
    if (_xuanzhongImg)
        _xuanzhongImg->setGeometry(contentView()->width() - 35, (contentView()->height() - 20) / 2, 20, 20);
}
