#include "device/DesktopLocationManager.h"
#include "net/HttpClient.h"
#include "support/BackendFake.h"
#include "ui/FirstFrame.h"
#include "ui/Window.h"

#include <QGeoPositionInfoSource>
#include <QtTest>

// Everything here runs in one process whose first window is shown once: the order of the test functions matters.
class TestFirstFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeAnyWindowWorkRunsAtOnce()
    {
        bool ran = false;
        FirstFrame::after(this, [&ran]() { ran = true; });
        QVERIFY(ran);
        QVERIFY(FirstFrame::isOut());
    }

    // The location source and queued work wait for the first paint, then run in the order they came; requests go out.
    void workWaitsForTheFirstPaint()
    {
        BackendFake fake;
        HttpClient client;
        QList<QString> order;
        int sourcesMade = 0;
        DesktopLocationManager location([&]() -> QGeoPositionInfoSource * {
            ++sourcesMade;
            order << QStringLiteral("location");
            return nullptr;
        });

        Window window;
        window.show();
        QVERIFY(!FirstFrame::isOut());

        bool answered = false;
        client.get(
            fake.baseUrl().toString() + QStringLiteral("/x"), {}, this,
            [&](HttpOperation *, const QJsonValue &) { answered = true; },
            [&](HttpOperation *, const HttpError &) { answered = true; });
        location.startUpdatingLocation();
        location.startUpdatingLocation();
        auto *gone = new QObject;
        bool goneRan = false;
        FirstFrame::after(gone, [&goneRan]() { goneRan = true; });
        delete gone;
        FirstFrame::after(nullptr, [&order]() { order << QStringLiteral("last"); });

        // No source is looked for before the window has painted.
        QCOMPARE(sourcesMade, 0);
        QVERIFY(order.isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(FirstFrame::isOut());
        QCOMPARE(sourcesMade, 1);
        QCOMPARE(order, (QList<QString> { QStringLiteral("location"), QStringLiteral("last") }));
        QVERIFY(!goneRan);
        QVERIFY(fake.waitForRequests(1));
        QTRY_VERIFY(answered);
    }

    void afterTheFirstFrameWorkRunsAtOnce()
    {
        Window second;
        second.show();
        bool ran = false;
        FirstFrame::after(this, [&ran]() { ran = true; });
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
