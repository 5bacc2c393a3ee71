/*
 * Checks UIImageWater's watermark placement and drawing. rectWithRect places a mark of a given
 * size inside a rectangle by a direction code and a margin, and calWidth does the same for text
 * measured in a font. waterWithWaterImage and waterWithText draw onto the base image and return
 * the result. The drawing cases find where the mark landed by scanning for pixels that differ from
 * the plain background.
 */
#include "ui/Font.h"
#include "ui/UIImageWater.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace {
// Premultiplied ARGB image filled with one colour; it serves both as the base and as the mark.
QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The bounding box of the pixels that are not the background, in logical points.
QRectF markedArea(const QImage &image, QColor background)
{
    // Union of one-pixel rectangles over every pixel that differs from the background. An image
    // with no such pixel leaves an empty null QRect.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    // Dividing by the device pixel ratio puts the box in logical points, the unit the expected
    // placements use.
    const qreal s = image.devicePixelRatio();
    return QRectF(box.x() / s, box.y() / s, box.width() / s, box.height() / s);
}
} // namespace

class TestWatermark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPointF>("margin");
        QTest::addColumn<QRectF>("expected");
        // A 20 × 10 mark on a 100 × 50 image.
        QTest::newRow("top left") << 0 << QPointF(0, 0) << QRectF(0, 0, 20, 10);
        // Right and bottom placements subtract the mark: 100 − 20 = 80 across and 50 − 10 = 40
        // down. The centre is (100 − 20) / 2 = 40 across and (50 − 10) / 2 = 20 down.
        QTest::newRow("top right") << 1 << QPointF(0, 0) << QRectF(80, 0, 20, 10);
        QTest::newRow("bottom left") << 2 << QPointF(0, 0) << QRectF(0, 40, 20, 10);
        QTest::newRow("bottom right") << 3 << QPointF(0, 0) << QRectF(80, 40, 20, 10);
        QTest::newRow("centre") << 4 << QPointF(0, 0) << QRectF(40, 20, 20, 10);
        QTest::newRow("unknown is top left") << 9 << QPointF(0, 0) << QRectF(0, 0, 20, 10);
        // Codes outside 0 to 4 fall back to top left, and the margin is added there too, giving 3,
        // 4.
        QTest::newRow("negative is top left") << -1 << QPointF(3, 4) << QRectF(3, 4, 20, 10);
        // The margin is added after placing, so a negative one moves inward: 80 − 5 = 75 and 40 −
        // 6 = 34.
        QTest::newRow("bottom right, margin in") << 3 << QPointF(-5, -6) << QRectF(75, 34, 20, 10);
        QTest::newRow("centre, margin") << 4 << QPointF(2.5, 1) << QRectF(42.5, 21, 20, 10);
    }
    void placement()
    {
        QFETCH(int, direction);
        QFETCH(QPointF, margin);
        QFETCH(QRectF, expected);
        QCOMPARE(UIImageWater::rectWithRect(QRectF(0, 0, 100, 50), QSizeF(20, 10), direction, margin), expected);
    }

    void textIsPlacedByItsOwnSize()
    {
        const QFont font = Font::system(12);
        const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, QStringLiteral("Ampora"));
        // A margin of −4 from the bottom-right corner of a 200 × 100 area puts the text's corner
        // at 196, 96. The rectangle keeps the text's measured size.
        const QRectF r
            = UIImageWater::calWidth(QStringLiteral("Ampora"), font, 3, QRectF(0, 0, 200, 100), QPointF(-4, -4));
        QCOMPARE(r.size(), size);
        QCOMPARE(r.bottomRight(), QPointF(196, 96));
    }

    void imageMarkLandsWherePlaced_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QRectF>("expected");
        // An empty size means the mark keeps its own 20 × 10. A given 30 × 12 at bottom right with
        // margin −2 lands at 100 − 30 − 2 = 68 and 50 − 12 − 2 = 36.
        QTest::newRow("own size, centre") << 4 << QSizeF(0, 0) << QRectF(40, 20, 20, 10);
        QTest::newRow("given size, bottom right") << 3 << QSizeF(30, 12) << QRectF(68, 36, 30, 12);
    }
    void imageMarkLandsWherePlaced()
    {
        QFETCH(int, direction);
        QFETCH(QSizeF, size);
        QFETCH(QRectF, expected);
        const QImage base = filled(QSize(100, 50), Qt::white);
        const QImage mark = filled(QSize(20, 10), Qt::red);
        const QImage out = UIImageWater::waterWithWaterImage(
            base, mark, direction, size, direction == 3 ? QPointF(-2, -2) : QPointF(0, 0));
        QCOMPARE(out.deviceIndependentSize(), QSizeF(100, 50));
        QCOMPARE(markedArea(out, Qt::white), expected);
        // The receiver is left as it was.
        QCOMPARE(markedArea(base, Qt::white), QRectF());
    }

    void textMarkIsDrawnInItsColourInItsCorner()
    {
        const QImage base = filled(QSize(200, 100), Qt::white);
        // Direction 1 is top right, and the margin −5, 5 moves the text 5 left and 5 down from
        // that corner.
        const QImage out = UIImageWater::waterWithText(base, QStringLiteral("WATER"), 1, Qt::blue, 14, QPointF(-5, 5));
        const QRectF area = markedArea(out, Qt::white);
        const QRectF placed = UIImageWater::calWidth(
            QStringLiteral("WATER"), Font::system(14), 1, QRectF(0, 0, 200, 100), QPointF(-5, 5));
        QVERIFY(!area.isEmpty());
        // One point of slack on each side lets anti-aliased glyph edges fall just outside the
        // measured text rectangle.
        QVERIFY2(placed.adjusted(-1, -1, 1, 1).contains(area),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
        bool blue = false;
        // Looks for at least one strongly blue pixel, with blue above 200 and red below 60,
        // showing the text was drawn in the given colour.
        for (int y = 0; y < out.height() && !blue; ++y)
            for (int x = 0; x < out.width() && !blue; ++x)
                blue = out.pixelColor(x, y).blue() > 200 && out.pixelColor(x, y).red() < 60;
        QVERIFY(blue);
    }
};

QTEST_MAIN(TestWatermark)
#include "tst_watermark.moc"
