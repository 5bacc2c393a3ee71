#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Watermarks: a text or an image drawn over a copy of an image, placed by a direction and moved by a margin.
// Directions: 1 top right, 2 bottom left, 3 bottom right, 4 centre, anything else top left.
class UIImageWater {
public:
    static QImage waterWithText(const QImage &image, const QString &text, int direction, const QColor &fontColor,
        qreal fontPoint, QPointF marginXY);
    // A zero size draws the watermark at its own size.
    static QImage waterWithWaterImage(
        const QImage &image, const QImage &waterImage, int direction, QSizeF waterSize, QPointF marginXY);
    // The text's one-line size in the font, placed in rect.
    static QRectF calWidth(const QString &text, const QFont &attr, int direction, const QRectF &rect, QPointF marginXY);
    static QRectF rectWithRect(const QRectF &rect, QSizeF size, int direction, QPointF marginXY);

private:
    // A transparent canvas of the image's size at the screen's scale, with the image drawn at the origin.
    static QImage canvasWith(const QImage &image);
};
