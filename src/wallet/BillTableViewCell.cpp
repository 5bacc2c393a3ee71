/*
 * Builds a bill row's labels, plus an icon for the all-movements tab, inside the content view.
 * configModel fills them from one AccountDetail and picks the amount's sign and colour.
 * layoutSubviews places them in two lines: type and amount on top, date and balance below.
 */
#include "wallet/BillTableViewCell.h"

#include "ui/Font.h"
#include "ui/ImageView.h"
#include "wallet/AccountDetail.h"

#include <QLabel>

namespace {
// A label with its object name, system font of fontSize, the given horizontal alignment plus
// vertical centring, and its text colour set through the WindowText palette role.
QLabel *line(QWidget *parent, const QString &name, int fontSize, const QColor &color, Qt::Alignment alignment)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(Font::system(fontSize));
    l->setAlignment(alignment | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}
} // namespace

BillTableViewCell::BillTableViewCell(
    const QString &reuseIdentifier, const QString &sign, bool withIcon, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_sign(sign)
{
    setSelectionStyle(SelectionStyle::None);
    if (withIcon)
        iconImage = new ImageView(contentView());
    rcvTypeLabel = line(contentView(), QStringLiteral("rcvTypeLabel"), 14, Qt::black, Qt::AlignLeft);
    rcvDateLabel = line(contentView(), QStringLiteral("rcvDateLabel"), 11, QColor(0x99, 0x99, 0x99), Qt::AlignLeft);
    amountLabel = line(contentView(), QStringLiteral("rcvAmtLabel"), 15, Qt::black, Qt::AlignRight);
    balanceLabel = line(contentView(), QStringLiteral("balanceLabel"), 11, QColor(0x99, 0x99, 0x99), Qt::AlignRight);
}

void BillTableViewCell::configModel(const AccountDetail &model)
{
    rcvTypeLabel->setText(model.rcvType);
    rcvDateLabel->setText(model.rcvDate);
    // An empty fixed sign falls back to the record kind's sign.
    const QString sign = m_sign.isEmpty() ? model.kindSign() : m_sign;
    amountLabel->setText(sign + model.rcvAmt.format());
    // Only "-" is drawn dark grey (0x333333); "+" or any other sign is drawn green.
    const bool out = sign == QLatin1String("-");
    QPalette p = amountLabel->palette();
    p.setColor(QPalette::WindowText, out ? QColor(0x33, 0x33, 0x33) : QColor(0x64, 0xBC, 0x42));
    amountLabel->setPalette(p);
    balanceLabel->setText(QStringLiteral("余额%1").arg(model.balance.format()));
    // iconImage exists only when the cell was built withIcon.
    if (iconImage)
        iconImage->setImageNamed(model.kindIcon());
}

void BillTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    // Text starts at x 15, or at 50 beside a 28-wide icon placed at x 12.
    int x = 15;
    if (iconImage) {
        iconImage->setGeometry(12, (h - 28) / 2, 28, 28);
        x = 50;
    }
    // The two lines take 20 + 1 + 16 = 37 px, centred with 38: for h = 49, top = 5 and the second
    // line starts at 26.
    const int top = (h - 38) / 2;
    // The right column starts 135 px from the edge and is 120 wide: for w = 375 without icon, the
    // type spans 15–240 and the amount 240–360.
    rcvTypeLabel->setGeometry(x, top, w - x - 135, 20);
    rcvDateLabel->setGeometry(x, top + 21, w - x - 120, 16);
    amountLabel->setGeometry(w - 135, top, 120, 20);
    balanceLabel->setGeometry(w - 135, top + 21, 120, 16);
}
