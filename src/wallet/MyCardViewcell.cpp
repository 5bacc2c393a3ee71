/*
 * Draws one bound card as an icon, the card number, and the balance in yuan aligned to the right
 * in an amber colour. setCards keeps a copy of the model and fills the two labels. layoutSubviews
 * places the three views every time the cell is laid out, and finds the icon by object name
 * because no member holds it.
 */
#include "wallet/MyCardViewcell.h"

#include "ui/Font.h"
#include "ui/ImageView.h"

#include <QLabel>

MyCardViewcell::MyCardViewcell(QWidget *parent)
    : TableViewCell(Style::Default, {}, parent)
{
    auto *icon = new ImageView(QStringLiteral("mine_btn_ic_chargecard.png"), contentView());
    icon->setObjectName(QStringLiteral("cardIcon"));
    MyCards = new QLabel(contentView());
    MyCards->setObjectName(QStringLiteral("MyCards"));
    MyCards->setFont(Font::system(15));
    Monney = new QLabel(contentView());
    Monney->setObjectName(QStringLiteral("Monney"));
    Monney->setFont(Font::system(15));
    Monney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = Monney->palette();
    p.setColor(QPalette::WindowText, QColor(0xD8, 0x9F, 0x28));
    Monney->setPalette(p);
}

void MyCardViewcell::setCards(const MyCarModel &cards)
{
    m_cards = cards;
    MyCards->setText(cards.cardNo);
    // The balance is formatted by Money and followed by the yuan sign.
    Monney->setText(QStringLiteral("%1元").arg(cards.balance.format()));
}

void MyCardViewcell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    if (auto *icon = contentView()->findChild<ImageView *>(QStringLiteral("cardIcon")))
        icon->setGeometry(15, (h - 20) / 2, 20, 20);
    // With a content width of 375, the number spans x 45–260 and the balance x 260–360, leaving a
    // 15-point margin on the right.
    MyCards->setGeometry(45, 0, w - 160, h);
    Monney->setGeometry(w - 115, 0, 100, h);
}
