/*
 * Draws a watermark, either a line of text or an image, over a copy of an image and returns the
 * copy; the source image is left as it was. Both drawers first build a canvas with canvasWith,
 * then place the mark with rectWithRect (calWidth measures the text before placing it), and paint
 * it at that rectangle. All positions are in the image's device-independent units, and the canvas
 * carries the screen's pixel ratio, so painting in those units lands on the right pixels.
 */
#include "ui/UIImageWater.h"

#include "ui/Font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

// Only the size of rect counts, not its position. For rect 200x100, size 50x20 and direction 3,
// the origin is (150, 80); a margin of (-10, -10) then gives (140, 70). The margin is added as is
// in every direction, so moving a mark in from a right or bottom edge takes negative values.
QRectF UIImageWater::rectWithRect(const QRectF &rect, QSizeF size, int direction, QPointF marginXY)
{
    const qreal w = rect.width(), h = rect.height();
    QPointF origin(0, 0);
    switch (direction) {
    case 1:
        origin = QPointF(w - size.width(), 0);
        break;
    case 2:
        origin = QPointF(0, h - size.height());
        break;
    case 3:
        origin = QPointF(w - size.width(), h - size.height());
        break;
    case 4:
        // A mark larger than rect gets a negative origin here and hangs over both sides equally.
        origin = QPointF((w - size.width()) / 2, (h - size.height()) / 2);
        break;
    default:
        break;
    }
    return QRectF(origin + marginXY, size);
}

QRectF UIImageWater::calWidth(
    const QString &text, const QFont &attr, int direction, const QRectF &rect, QPointF marginXY)
{
    // Measured as one line: newlines do not break it.
    const QSizeF size = QFontMetricsF(attr).size(Qt::TextSingleLine, text);
    return rectWithRect(rect, size, direction, marginXY);
}

QImage UIImageWater::canvasWith(const QImage &image)
{
    // The pixel size is the logical size times the screen's ratio: a 100x50 image on a ratio-2
    // screen gives a 200x100 canvas, still 100x50 to the painter. With no screen, the ratio is 1.
    const QSizeF logical = image.deviceIndependentSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
    QImage canvas((logical * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    // Filled first, so that parts the source leaves transparent stay transparent on the canvas.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), logical), image);
    return canvas;
}

QImage UIImageWater::waterWithText(
    const QImage &image, const QString &text, int direction, const QColor &fontColor, qreal fontPoint, QPointF marginXY)
{
    QImage canvas = canvasWith(image);
    // The point size is rounded and kept at least 1, so 0.4 becomes 1.
    const QFont font = Font::system(qMax(1, qRound(fontPoint)));
    const QRectF where
        = calWidth(text, font, direction, QRectF(QPointF(0, 0), image.deviceIndependentSize()), marginXY);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(fontColor);
    p.drawText(where, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return canvas;
}

QImage UIImageWater::waterWithWaterImage(
    const QImage &image, const QImage &waterImage, int direction, QSizeF waterSize, QPointF marginXY)
{
    QImage canvas = canvasWith(image);
    // Any other size scales the watermark to it.
    const QSizeF size = waterSize == QSizeF(0, 0) ? waterImage.deviceIndependentSize() : waterSize;
    const QRectF where = rectWithRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), size, direction, marginXY);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(where, waterImage);
    return canvas;
}
