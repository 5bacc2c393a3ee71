// What the mine tab paints, not only which widgets it has. Run under Xvfb (QT_QPA_PLATFORM=xcb) as well as
// offscreen: a real window is where rows once stayed blank.
#include "net/NetworkActivity.h"
#include "support/AppHarness.h"
#include "support/FakeLocationManager.h"
#include "ui/Animations.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {
// Rows in the order the table shows them.
const QStringList kRows { QStringLiteral("我的钱包"), QStringLiteral("我的账单"), QStringLiteral("我的充电卡"),
    QStringLiteral("我的收藏"), QStringLiteral("我的汽车"), QStringLiteral("实名制认证"), QStringLiteral("设置"),
    QStringLiteral("关于") };

// Pixels clearly darker than a light cell background: the strokes of a text.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 140)
                ++count;
        }
    }
    return count;
}
} // namespace

class TestMineTabPaint : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }

    TableView *mineTable()
    {
        const auto tables = d().window()->findChildren<TableView *>();
        for (TableView *table : tables) {
            if (table->isVisible() && table->numberOfSections() == 3)
                return table;
        }
        return nullptr;
    }

    // The window as the screen shows it: under a real X server the frame buffer, elsewhere the widget grab.
    QImage shown()
    {
        // No forced repaint: what the window shows is what its own updates drew.
        QCoreApplication::processEvents();
        QWindow *handle = d().window()->windowHandle();
        if (QGuiApplication::platformName() == QLatin1String("xcb") && handle) {
            QTest::qWait(50); // lets the X server take the frame
            const qreal dpr = handle->devicePixelRatio();
            QImage image = handle->screen()->grabWindow(handle->winId()).toImage();
            image.setDevicePixelRatio(1);
            return dpr == 1 ? image : image.scaled(d().window()->size());
        }
        return d().window()->grab().toImage();
    }

    // Time passes in frames, so animations run through their steps as on screen.
    void settle(int ms)
    {
        for (int t = 0; t < ms; t += 50)
            d().advance(50);
    }

    void checkEveryRowPainted(const QString &shot)
    {
        const QImage image = shown();
        if (!shot.isEmpty())
            image.save(shot);
        TableView *table = mineTable();
        QVERIFY(table);
        int index = 0;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            for (int r = 0; r < table->numberOfRows(s); ++r, ++index) {
                const QRect row = table->rectForRow({ s, r }).translated(0, -table->contentOffset().y());
                if (row.bottom() > table->viewport()->height())
                    continue; // below the visible part
                const QPoint topLeft = table->viewport()->mapTo(d().window(), row.topLeft());
                // The title's area right of the icon.
                const QRect text(topLeft.x() + 50, topLeft.y() + 8, 150, 24);
                QVERIFY2(darkPixels(image, text) > 20,
                    qPrintable(QStringLiteral("row %1 (%2) is blank").arg(index).arg(kRows.value(index))));
            }
        }
        QCOMPARE(index, kRows.size());
    }

private Q_SLOTS:
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // With animations on, the tab shell fades in at the end of the launch hold; the graphics effect renders the
    // hidden mine tab once, and its rows used to stay unpainted from then on.
    void everyRowIsPainted_data()
    {
        QTest::addColumn<bool>("fix");
        QTest::addColumn<bool>("animated");
        QTest::newRow("no position") << false << false;
        QTest::newRow("after a position fix") << true << false;
        QTest::newRow("animated, no position") << false << true;
        QTest::newRow("animated, fix during the launch hold") << true << true;
    }
    void everyRowIsPainted()
    {
        QFETCH(bool, fix);
        QFETCH(bool, animated);
        const int hold = animated ? 2000 : 0;
        // Every method answers with an empty list, as a fresh backend would.
        h->backend().setFallback(BackendFake::ok(QJsonArray()));
        h->launch();
        Animations::setInstant(!animated);
        qputenv("AMPORA_LAUNCH_HOLD_MS", QByteArray::number(hold));
        h->relaunch();
        qputenv("AMPORA_LAUNCH_HOLD_MS", "0");
        if (fix && hold > 0)
            QVERIFY(h->location()->deliverFix({ 39.99, 116.48 }));
        settle(hold);
        if (fix) {
            for (FakeLocationManager *location : FakeLocationManager::instances())
                location->deliverFix({ 39.99, 116.48 });
            // The station request the fix starts comes back (its activity view covers the window meanwhile).
            QVERIFY(h->backend().waitForRequests(1));
            QVERIFY(d().waitFor([] { return NetworkActivity::instance()->count() == 0; }));
        }
        settle(1000);
        QVERIFY(d().tap(QStringLiteral("我的")));
        settle(1000);
        checkEveryRowPainted(qEnvironmentVariable("AMPORA_SHOT"));
    }
};

QTEST_MAIN(TestMineTabPaint)
#include "tst_minetabpaint.moc"
