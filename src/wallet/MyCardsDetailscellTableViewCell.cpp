/*
 * Builds the row for one card transaction: six grey captions in a fixed order, each with a value
 * label, and the address in a MarqueeLabel. layoutSubviews pairs captions with values by index,
 * placing the first four values in two columns and giving the address and the time a full line
 * each. relieve forwards to the delegate's appCellDownload only when a delegate is set.
 */
#include "wallet/MyCardsDetailscellTableViewCell.h"

#include "ui/Font.h"
#include "ui/MarqueeLabel.h"

#include <QLabel>

namespace {
const QColor kCaption(0x99, 0x99, 0x99);

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(Font::system(13));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}
} // namespace

MyCardsDetailscellTableViewCell::MyCardsDetailscellTableViewCell(QWidget *parent)
    : TableViewCell(Style::Default, QStringLiteral("Detailscell"), parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *c = contentView();
    // The order matters: layoutSubviews reaches the captions by index 0–5.
    const QStringList captions { QStringLiteral("交易流水号"), QStringLiteral("充电电量"), QStringLiteral("充电桩类型"),
        QStringLiteral("充电桩地址"), QStringLiteral("交易金额"), QStringLiteral("交易时间") };
    for (const QString &caption : captions)
        m_captions.append(label(c, {}, caption, kCaption));
    bargainingnumLabel = label(c, QStringLiteral("bargainingnumLabel"), {}, Qt::black);
    PowerLabel = label(c, QStringLiteral("PowerLabel"), {}, Qt::black);
    // The pile kind starts as "--", while the other values start empty.
    zhuangleixingLabel = label(c, QStringLiteral("zhuangleixingLabel"), QStringLiteral("--"), Qt::black);
    cardAddrLabel = new MarqueeLabel(c);
    cardAddrLabel->setObjectName(QStringLiteral("cardAddrLabel"));
    cardAddrLabel->setFont(Font::system(13));
    tradMoneyLabel = label(c, QStringLiteral("tradMoneyLabel"), {}, QColor(0xD8, 0x9F, 0x28));
    timeLabel = label(c, QStringLiteral("timeLabel"), {}, Qt::black);
}

void MyCardsDetailscellTableViewCell::relieve()
{
    if (delegate)
        delegate->appCellDownload();
}

void MyCardsDetailscellTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int half = w / 2;
    // Serial number and quantity, pile kind and amount side by side; the address and the time each on a line.
    const QList<QWidget *> values { bargainingnumLabel, PowerLabel, zhuangleixingLabel, tradMoneyLabel };
    // Maps value i to its caption. Index 3 (address) is skipped because the address gets its own
    // line below.
    const QList<int> captionOf { 0, 1, 2, 4 };
    for (int i = 0; i < values.size(); ++i) {
        // With w = 375 and half = 187, the values go at (15,4), (192,4), (15,25) and (192,25). The
        // left values are 93 wide and the right ones 98, so the right column ends at x 364.
        const int x = (i % 2 == 0) ? 15 : half + 5;
        const int y = 4 + (i / 2) * 21;
        m_captions[captionOf[i]]->setGeometry(x, y, 72, 20);
        values[i]->setGeometry(x + 74, y, half - 20 - 74 + (i % 2 == 0 ? 0 : 5), 20);
    }
    // The address and time lines continue the 21-point pitch at y 46 and 67. Their values start at
    // x 89, the same x as the left column's values.
    m_captions[3]->setGeometry(15, 46, 72, 20);
    cardAddrLabel->setGeometry(89, 46, w - 104, 20);
    m_captions[5]->setGeometry(15, 67, 72, 20);
    timeLabel->setGeometry(89, 67, w - 104, 20);
}
