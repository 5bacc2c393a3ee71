/*
 * Builds the my-location card. It has a bold address label, a city label under it, a thin divider
 * at y 56 and two half-width buttons. Their taps reach the delegate as text codes.
 */
#include "stations/MineDetailsView.h"

#include "app/WdnButton.h"
#include "stations/MineDetailsViewDelegate.h"
#include "ui/Font.h"

#include <QLabel>

MineDetailsView::MineDetailsView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int w = frame.width();
    setBackgroundColor(Qt::white);
    auto *border = new QWidget(this);
    border->setGeometry(0, 0, w, frame.height());
    border->setStyleSheet(QStringLiteral("border: 1px solid #E0E0E0;"));
    // Laid over the whole card only to draw its grey outline. Letting mouse events pass through
    // keeps it from swallowing presses meant for the card.
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    myLocationLab = new QLabel(this);
    myLocationLab->setGeometry(8, 8, w - 16, 20);
    QFont bold = Font::system(15);
    bold.setBold(true);
    myLocationLab->setFont(bold);
    mycityLab = new QLabel(this);
    mycityLab->setGeometry(8, 31, w - 16, 20);
    mycityLab->setFont(Font::system(13));
    auto *line = new View(QRect(0, 56, w, 1), this);
    line->setBackgroundColor(QColor(0xDC, 0xD7, 0xDC));

    nearBtn = new WdnButton(QRect(20, 61, w / 2, 30), QStringLiteral("附  近"), QStringLiteral("My_blueNear"), this);
    navBtn = new WdnButton(QRect(20 + w / 2, 61, w / 2, 30), QStringLiteral("开始导航"), QStringLiteral("My_blueNav"),
                           this);
    // Both buttons report through the same delegate call and differ only in the text code. With no
    // delegate set, a tap does nothing.
    connect(nearBtn, &QAbstractButton::clicked, this, [this] {
        if (delegate)
            delegate->mineDetailsViewNearClick(QStringLiteral("1"));
    });
    connect(navBtn, &QAbstractButton::clicked, this, [this] {
        if (delegate)
            delegate->mineDetailsViewNearClick(QStringLiteral("2"));
    });
}
