/*
 * Lays out a real-name menu cell: the icon sits in a fixed box at the left, with the title label
 * to its right.
 */
#include "account/RealNameTableViewCell.h"

#include "ui/Font.h"

#include <QLabel>
#include <QPixmap>

namespace {
constexpr QSize kImageBox { 20, 20 };
}

RealNameTableViewCell::RealNameTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
}

void RealNameTableViewCell::layoutSubviews()
{
    // The base layout runs first so the fixed geometries below replace whatever it set.
    TableViewCell::layoutSubviews();
    QLabel *image = imageView();
    image->setGeometry(QRect(QPoint(15, 10), kImageBox));
    // Aspect fit: the whole image, its proportions kept, centred in the box (the label clips to it).
    image->setScaledContents(false);
    image->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = image->pixmap();
    if (!pixmap.isNull()) {
        // The icon is scaled up or down to the box, keeping its proportions: a 40×30 image becomes
        // 20×15 and a 10×10 image becomes 20×20.
        const QSize fitted = pixmap.deviceIndependentSize().toSize().scaled(kImageBox, Qt::KeepAspectRatio);
        if (pixmap.deviceIndependentSize().toSize() != fitted) {
            const qreal ratio = image->devicePixelRatioF();
            // Scaling is done in device pixels and the ratio is set back, so at ratio 2 a 20×15
            // fit is drawn from 40×30 pixels and stays sharp.
            QPixmap scaled = pixmap.scaled(fitted * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            image->setPixmap(scaled);
        }
    }
    textLabel()->setGeometry(45, 10, 200, 20);
    textLabel()->setFont(Font::system(14));
}
