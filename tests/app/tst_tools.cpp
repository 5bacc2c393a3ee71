/*
 * Tests the shared TqTools helper: distance text between two coordinates, text height, bundle
 * lookups and JSON helpers, bar buttons and a back button on the app's navigation controller, a
 * timed message, and a one-button alert. The navigation, message and alert tests start an
 * AppHarness first, so the helpers act on a launched app and are checked through its driver.
 */
#include "app/AppDelegate.h"
#include "app/MyNavgation.h"
#include "app/TqTools.h"
#include "support/AppHarness.h"
#include "ui/Button.h"
#include "ui/ProgressHud.h"

#include <QGeoCoordinate>
#include <QtTest>

class TestTools : public QObject {
    Q_OBJECT
private:
    // The one shared instance, used by every test.
    TqTools *tools = TqTools::shanreQueltInstance();

private Q_SLOTS:
    void distanceText_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        // Up to 1000 m the text is metres with one decimal and "m"; above that, kilometres with
        // one decimal and "Km". For example, 12340 m gives 12.3Km.
        QTest::newRow("250 m") << 250.0 << "250.0m";
        QTest::newRow("1000 m") << 1000.0 << "1000.0m";
        QTest::newRow("1001 m") << 1001.0 << "1.0Km";
        QTest::newRow("12.34 km") << 12340.0 << "12.3Km";
    }
    void distanceText()
    {
        QFETCH(double, metres);
        QFETCH(QString, text);
        const QGeoCoordinate from(39.917735, 116.397057);
        // The target lies exactly this far due east. Both points are passed as strings with 10
        // decimals, so rounding stays below the one decimal shown.
        const QGeoCoordinate to = from.atDistanceAndAzimuth(metres, 90);
        QCOMPARE(tools->getKilometersWithOneLat(QString::number(from.latitude(), 'f', 10),
                                                QString::number(from.longitude(), 'f', 10),
                                                QString::number(to.latitude(), 'f', 10),
                                                QString::number(to.longitude(), 'f', 10)),
                 text);
    }

    void textHeightAndBundleValues()
    {
        // Empty text has height 0. Forty characters at width 100 must measure more than three
        // times the height of one short line.
        QCOMPARE(tools->TheAdaptive(QString(), 14, 100), 0.0);
        const qreal one = tools->TheAdaptive(QStringLiteral("充电"), 14, 300);
        QVERIFY(one > 0);
        QVERIFY(tools->TheAdaptive(QString(40, QChar(0x5145)), 14, 100) > 3 * one);
        // A key the helper doesn't know also returns "1"; only the display name gives a different
        // value.
        QCOMPARE(tools->AccessToTheAppWithCFBundleString("CFBundleVersion"), QStringLiteral("1"));
        QCOMPARE(tools->AccessToTheAppWithCFBundleString("anything"), QStringLiteral("1"));
        QCOMPARE(tools->AccessToTheAppWithCFBundleString("CFBundleDisplayName"), QStringLiteral("Ampora"));
        QCOMPARE(tools->stringWithData(QJsonValue::Null), QString(""));
        QCOMPARE(tools->stringWithData(QJsonValue(3)), QStringLiteral("3"));
        // Malformed JSON yields an empty optional rather than an empty object.
        QVERIFY(!tools->dictionaryWithJsonString("{bad").has_value());
    }

    void barButtonsAndBackButton()
    {
        AppHarness h;
        h.launch();
        h.relaunch();
        auto *nav = qobject_cast<MyNavgation *>(h.driver().topScreen()->navigationController());
        QVERIFY(nav);
        auto *first = new ViewController;
        first->setTitle("一");
        auto *second = new ViewController;
        second->setTitle("二");
        nav->pushViewController(first, true);
        nav->pushViewController(second, true);
        int taps = 0;
        // An icon alone makes the right button 18 wide and a title makes it 30. The second call
        // replaces the first, so one tap runs a single callback and the count is 1.
        tools->NavigationCustomRight(second, QString(), "My_list", [&] { ++taps; });
        QCOMPARE(nav->rightButton->width(), 18);
        tools->NavigationCustomRight(second, "编辑", "My_list", [&] { ++taps; });
        QCOMPARE(nav->rightButton->width(), 30);
        QCOMPARE(tools->myNav.data(), nav);
        h.driver().tap(nav->rightButton);
        QCOMPARE(taps, 1);

        // After a back tap the first screen's title shows and the stack holds 2, the root plus
        // first.
        tools->NavgationBackImage(second);
        QCOMPARE(nav->backButton->size(), QSize(20, 20));
        h.driver().tap(nav->backButton);
        QCOMPARE(h.driver().navigationTitle(), QStringLiteral("一"));
        QCOMPARE(nav->viewControllers().size(), 2);
    }

    void timedTextMessage()
    {
        AppHarness h;
        h.launch();
        // The message stays for about the given 1 second: it is gone after 1100 ms, and a later
        // message can then appear.
        tools->submitViewController(h.driver().topScreen(), QStringLiteral("打开路况"), 1);
        QVERIFY(h.driver().isVisible(QStringLiteral("打开路况")));
        h.driver().advance(1100);
        QVERIFY(!h.driver().isVisible(QStringLiteral("打开路况")));
        tools->submitViewController(h.driver().topScreen(), QStringLiteral("关闭路况"), 1);
        QVERIFY(h.driver().isVisible(QStringLiteral("关闭路况")));
    }

    void oneButtonAlert()
    {
        AppHarness h;
        h.launch();
        // With only a title, the alert has no message and a single confirm button.
        tools->showAlertViewTitle(QStringLiteral("标题"));
        const auto alert = h.driver().alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->title, QStringLiteral("标题"));
        QCOMPARE(alert->message, QString());
        QCOMPARE(alert->buttons, QStringList{"确定"});
    }
};

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
