/*
 * Checks View's geometry accessors and its subview removal. Each writer is applied to a view
 * framed at x 10, y 20, 30 wide and 40 high, and the resulting geometry is compared as a QRect.
 * Readers are read off the same frame. Removal is checked through QPointer, which becomes null
 * once its widget is deleted.
 */
#include "ui/View.h"

#include <QtTest>

class TestView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writersMoveOnePartOfTheFrame_data()
    {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("expected");
        // Start frame: x 10, y 20, 30 wide, 40 high.
        QTest::newRow("right") << "right" << 100 << QRect(70, 20, 30, 40);
        // Edge and centre writers move the frame and keep its size. Bottom 100 puts y at 100 − 40
        // = 60, and centerX 100 puts x at 100 − 15 = 85.
        QTest::newRow("bottom") << "bottom" << 100 << QRect(10, 60, 30, 40);
        QTest::newRow("left") << "left" << 5 << QRect(5, 20, 30, 40);
        QTest::newRow("top") << "top" << 5 << QRect(10, 5, 30, 40);
        QTest::newRow("originX") << "originX" << -3 << QRect(-3, 20, 30, 40);
        QTest::newRow("originY") << "originY" << 7 << QRect(10, 7, 30, 40);
        QTest::newRow("x") << "x" << 1 << QRect(1, 20, 30, 40);
        QTest::newRow("y") << "y" << 2 << QRect(10, 2, 30, 40);
        QTest::newRow("centerX") << "centerX" << 100 << QRect(85, 20, 30, 40);
        QTest::newRow("centerY") << "centerY" << 100 << QRect(10, 80, 30, 40);
        // Width and height change only the size, and the origin stays at 10, 20.
        QTest::newRow("width keeps origin") << "width" << 50 << QRect(10, 20, 50, 40);
        QTest::newRow("height keeps origin") << "height" << 50 << QRect(10, 20, 30, 50);
    }
    void writersMoveOnePartOfTheFrame()
    {
        QFETCH(QString, accessor);
        QFETCH(int, value);
        QFETCH(QRect, expected);
        QWidget parent;
        View v(QRect(10, 20, 30, 40), &parent);
        // Maps each row's accessor name to a call on v, so one body covers all twelve writers.
        const QHash<QString, std::function<void()>> writers {
            { "right", [&] { v.setRight(value); } },
            { "bottom", [&] { v.setBottom(value); } },
            { "left", [&] { v.setLeft(value); } },
            { "top", [&] { v.setTop(value); } },
            { "originX", [&] { v.setOriginX(value); } },
            { "originY", [&] { v.setOriginY(value); } },
            { "x", [&] { v.setX(value); } },
            { "y", [&] { v.setY(value); } },
            { "centerX", [&] { v.setCenterX(value); } },
            { "centerY", [&] { v.setCenterY(value); } },
            { "width", [&] { v.setWidth(value); } },
            { "height", [&] { v.setHeight(value); } },
        };
        writers.value(accessor)();
        QCOMPARE(v.geometry(), expected);
    }

    void readers()
    {
        QWidget parent;
        View v(QRect(10, 20, 30, 40), &parent);
        QCOMPARE(v.left(), 10);
        QCOMPARE(v.top(), 20);
        // Right and bottom are origin plus size: 10 + 30 = 40 and 20 + 40 = 60, one past the last
        // pixel. QRect::right() would give 39 for the same frame.
        QCOMPARE(v.right(), 40);
        QCOMPARE(v.bottom(), 60);
        // Centres are origin plus half the size: 10 + 15 = 25 and 20 + 20 = 40.
        QCOMPARE(v.centerX(), 25);
        QCOMPARE(v.centerY(), 40);
        QCOMPARE(v.origin(), QPoint(10, 20));
        QCOMPARE(v.frameSize(), QSize(30, 40));
        v.setOrigin(QPoint(1, 2));
        v.setFrameSize(QSize(3, 4));
        QCOMPARE(v.geometry(), QRect(1, 2, 3, 4));
    }

    void removeSubviewOnlyRemovesOwnSubviews()
    {
        View a;
        View b;
        QPointer<QWidget> mine = new QWidget(&a);
        QPointer<QWidget> theirs = new QWidget(&b);
        // Removing a widget owned by another view leaves it alive, so the guarded pointer stays
        // non-null.
        a.removeSubview(theirs);
        QVERIFY(theirs);
        a.removeSubview(mine);
        // Removing one of its own subviews deletes it, so the guarded pointer becomes null.
        QVERIFY(!mine);
        new QWidget(&a);
        new QWidget(&a);
        a.removeAllSubviews();
        // removeAllSubviews clears every child widget of a, while b's child survives.
        QVERIFY(a.findChildren<QWidget *>().isEmpty());
        QVERIFY(theirs);
    }
};

QTEST_MAIN(TestView)
#include "tst_view.moc"
