/*
 * Fills the service tab with one centred, word-wrapped notice on a white card with rounded corners
 * over a light grey page.
 */
#include "app/ServeViewController.h"

#include "ui/Font.h"

#include <QLabel>
#include <QPainterPath>

void ServeViewController::viewDidLoad()
{
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    showLabel = new QLabel(QStringLiteral("更多充电服务即将上线，敬请期待"), this);
    showLabel->setObjectName(QStringLiteral("showLabel"));
    showLabel->setAlignment(Qt::AlignCenter);
    showLabel->setWordWrap(true);
    showLabel->setFont(Font::system(16));
    showLabel->setGeometry(40, 180, 295, 80);
    QPalette pal = showLabel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    showLabel->setPalette(pal);
    showLabel->setAutoFillBackground(true);
    // Rounded corners, radius 5, clipped.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(showLabel->rect()), 5, 5);
    // The mask follows the label's size at this point and is not rebuilt when the label is
    // resized.
    showLabel->setMask(QRegion(corners.toFillPolygon().toPolygon()));
}
