/*
 * Tests two small widgets by rendering them into images and by real mouse clicks. KSingleLineView
 * draws a line along its bottom row, and WdnButton places a title label and an icon inside its
 * rect. rendered paints a widget with its children onto a transparent image so that pixels can be
 * checked by alpha. clickAt sends a click to whatever child lies under a point, so a child that
 * handles the click itself keeps it from the button.
 */
#include "app/KSingleLineView.h"
#include "app/WdnButton.h"
#include "ui/ImageView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {
QImage rendered(QWidget &w)
{
    // Premultiplied ARGB filled transparent, so any pixel the widget leaves unpainted reads alpha
    // 0.
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A click where a person would put it: on whatever is under that point.
void clickAt(QWidget *top, QPoint p)
{
    // childAt returns the deepest child at p. With it the click lands on the icon when the point
    // is over it, rather than always on the button.
    QWidget *target = top->childAt(p);
    if (!target)
        target = top;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, p));
}
} // namespace

class TestSmallViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void singleLineViewDrawsAHairlineAtTheBottomOnly()
    {
        KSingleLineView line(QRect(0, 0, 40, 10));
        QCOMPARE(line.LineColor(), QColor(0xdc, 0xdc, 0xdc));
        const QImage image = rendered(line);
        // Row 9 is the last of the 10-pixel height. Red equal to blue checks for a grey, and rows
        // 0 to 8 must stay fully transparent.
        const QColor bottom = image.pixelColor(20, 9);
        QVERIFY2(bottom.alpha() > 60, qPrintable(QString::number(bottom.alpha())));
        QCOMPARE(bottom.toRgb().red(), bottom.toRgb().blue());
        for (int y = 0; y < 9; ++y)
            QCOMPARE(image.pixelColor(20, y).alpha(), 0);
        // Both end columns are painted, so the line spans the whole 40-pixel width.
        QVERIFY(image.pixelColor(0, 9).alpha() > 0);
        QVERIFY(image.pixelColor(39, 9).alpha() > 0);
    }

    void singleLineViewTakesANewColour()
    {
        KSingleLineView line(QRect(0, 0, 40, 10));
        line.setLineColorWithColor(Qt::red);
        QCOMPARE(line.LineColor(), QColor(Qt::red));
        const QColor bottom = rendered(line).pixelColor(20, 9);
        QVERIFY(bottom.alpha() > 60);
        QCOMPARE(bottom.green(), 0);
        QVERIFY(bottom.red() > 0);
    }

    void wdnButtonLaysOutTitleAndIcon()
    {
        WdnButton button(QRect(5, 6, 200, 45), QStringLiteral("导航"), QStringLiteral("top_btn_ic_back.png"));
        QCOMPARE(button.geometry(), QRect(5, 6, 200, 45));
        QCOMPARE(button.titleLabel()->text(), QStringLiteral("导航"));
        // For a 200×45 rect the title sits at x 50 with width 100. The 15×15 icon is at (30, 15),
        // just left of the title and centred vertically: (45 − 15) / 2 = 15.
        QCOMPARE(button.titleLabel()->geometry(), QRect(50, 0, 100, 45));
        QCOMPARE(button.titleLabel()->font().pixelSize(), 14);
        QCOMPARE(button.titleLabel()->alignment(), Qt::AlignCenter);
        QCOMPARE(button.imageView()->geometry(), QRect(30, 15, 15, 15));
        QVERIFY(button.imageView()->hasImage());
    }

    void wdnButtonClicksBesideTheIconButNotOnIt()
    {
        QWidget window;
        window.resize(220, 60);
        auto *button = new WdnButton(QRect(0, 0, 200, 45), "title", "top_btn_ic_back.png", &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        clickAt(&window, QPoint(100, 22)); // on the title
        clickAt(&window, QPoint(10, 22)); // left margin
        QCOMPARE(clicks.count(), 2);
        // x 37 is inside the icon's 30 to 44 span; the icon takes that click, so clicked is not
        // emitted.
        clickAt(&window, QPoint(37, 22)); // on the icon
        QCOMPARE(clicks.count(), 2);
    }
};

QTEST_MAIN(TestSmallViews)
#include "tst_smallviews.moc"
