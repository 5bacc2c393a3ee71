#include "support/ManualClock.h"
#include "ui/Font.h"
#include "ui/MarqueeLabel.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QImage rendered(MarqueeLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

// The fastest of a few runs of frames, in nanoseconds a frame.
qint64 frameCost(MarqueeLabel &label, ManualClock &clock)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int frame = 0; frame < 20; ++frame) {
            clock.advance(16);
            rendered(label);
        }
        best = std::min(best, timer.nsecsElapsed() / 20);
    }
    return best;
}
} // namespace

class TestMarqueeLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longTextRestsThenScrollsLapAfterLap()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        MarqueeLabel label;
        label.resize(100, 20);
        label.setScrollSpeed(40);
        label.setLapPause(1000);
        label.setGap(30);
        label.setText("北京市朝阳区望京街道阜通东大街六号院充电站");
        label.show();
        QVERIFY(label.isScrolling());
        const qreal lap = QFontMetricsF(label.font()).horizontalAdvance(label.text()) + 30;
        const qint64 lapMs = qint64(lap * 1000 / 40);

        clock.advance(990);
        QCOMPARE(label.scrollOffset(), 0.0);
        clock.advance(1010); // one second of moving
        QVERIFY2(qAbs(label.scrollOffset() - 40) <= 1, qPrintable(QString::number(label.scrollOffset())));

        // Past the end of the lap the text is back at the start and rests again.
        clock.advance(lapMs - 1000 + 500);
        QCOMPARE(label.scrollOffset(), 0.0);
        clock.advance(500 + 500);
        QVERIFY2(qAbs(label.scrollOffset() - 20) <= 1, qPrintable(QString::number(label.scrollOffset())));

        // New text starts over, pause included; so does the same text set again (a reused row).
        const QString next = QStringLiteral("上海市浦东新区世纪大道一百号环球金融中心地下二层充电站");
        label.setText(next);
        QCOMPARE(label.scrollOffset(), 0.0);
        clock.advance(900);
        QCOMPARE(label.scrollOffset(), 0.0);
        clock.advance(1100);
        QVERIFY(label.scrollOffset() > 0);
        label.setText(next);
        QCOMPARE(label.scrollOffset(), 0.0);
        clock.advance(900);
        QCOMPARE(label.scrollOffset(), 0.0);
    }

    void textThatFitsStandsStill()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        MarqueeLabel label;
        label.resize(300, 20);
        label.setText("充电站");
        label.show();
        QVERIFY(!label.isScrolling());
        QCOMPARE(clock.pending(), 0);
        clock.advance(5000);
        QCOMPARE(label.scrollOffset(), 0.0);

        // Narrowed until it no longer fits, it moves; hidden, it costs nothing.
        label.resize(20, 20);
        QVERIFY(label.isScrolling());
        clock.advance(2000);
        QVERIFY(label.scrollOffset() > 0);
        label.hide();
        QCOMPARE(clock.pending(), 0);
    }

    // The text is drawn once and moved: a frame of a 100,000-character line costs about what one of 20 does.
    void longTextCostsNoMoreAFrameThanAShortOne()
    {
        ManualClock clock;
        Scheduler::setInstance(&clock);
        MarqueeLabel label;
        label.resize(375, 40);
        label.setFont(Font::system(14));
        label.setScrollSpeed(30);
        label.setLapPause(0);
        label.show();
        label.setText(QString(20, QChar(u'告')));
        const qint64 shortCost = frameCost(label, clock);
        label.setText(QString(100000, QChar(u'告')));
        QVERIFY(label.isScrolling());
        const qint64 longCost = frameCost(label, clock);
        QVERIFY2(longCost < 10 * std::max<qint64>(shortCost, 20000),
            qPrintable(QStringLiteral("%1 ns against %2 ns").arg(longCost).arg(shortCost)));
    }

    // Drawn in strips and moved, the line looks as the text drawn straight at its place.
    void movedTextLooksAsDrawnInPlace_data()
    {
        // Where the line has moved to (-1: the end of the text 100 points in); frames come every 16 ms at
        // 100 points a second, so these are whole points.
        QTest::addColumn<int>("to");
        QTest::newRow("at rest") << 0;
        QTest::newRow("across a strip's edge") << 496;
        QTest::newRow("end and start again") << -1;
    }
    void movedTextLooksAsDrawnInPlace()
    {
        QFETCH(int, to);
        ManualClock clock;
        Scheduler::setInstance(&clock);
        MarqueeLabel label;
        label.resize(200, 30);
        label.setScrollSpeed(100);
        label.setLapPause(0);
        label.setGap(30);
        label.setTextColor(Qt::red);
        const QString text
            = QStringLiteral("北京市朝阳区望京街道阜通东大街六号院充电站，") + QStringLiteral("Ampora 0123456789");
        label.setText(text);
        label.show();
        const qreal w = QFontMetricsF(label.font()).horizontalAdvance(text);
        if (to < 0)
            to = int((w + 30 - 100) / 8) * 8;
        clock.advance(to * 10);
        const qreal offset = label.scrollOffset();
        QCOMPARE(offset, qreal(qRound(offset)));

        QImage expected(label.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setFont(label.font());
            p.setPen(Qt::red);
            for (qreal x : { -offset, -offset + std::ceil(w) + 30 })
                p.drawText(QRectF(x, 0, w, label.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        const QImage actual = rendered(label);
        int inked = 0, off = 0;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const QColor a = actual.pixelColor(x, y), e = expected.pixelColor(x, y);
                if (e != Qt::white || a != Qt::white)
                    ++inked;
                if (qAbs(a.green() - e.green()) > 64)
                    ++off;
            }
        }
        QVERIFY(inked > 200);
        QVERIFY2(off <= inked / 50, qPrintable(QStringLiteral("%1 of %2").arg(off).arg(inked)));
    }
};

QTEST_MAIN(TestMarqueeLabel)
#include "tst_marqueelabel.moc"
