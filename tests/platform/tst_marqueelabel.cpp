#include "support/ManualClock.h"
#include "ui/MarqueeLabel.h"

#include <QFontMetricsF>
#include <QtTest>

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

        // New text starts over, pause included.
        label.setText("上海市浦东新区世纪大道一百号环球金融中心地下二层充电站");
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
};

QTEST_MAIN(TestMarqueeLabel)
#include "tst_marqueelabel.moc"
