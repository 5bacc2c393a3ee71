/*
 * Tests the city picker screen: reading a property-list dictionary of initial letter to city names
 * from a device, sectioning the cities with the hot section ahead of the sorted letters, reporting
 * a tapped city to the delegate and popping, and going back past an intermediate screen. Each test
 * function gets a freshly built harness and launched map screen from init, and cleanup drops both.
 */
#include "StationsFixture.h"

#include "stations/CityChooseViewController.h"
#include "stations/CityChooseViewControllerDelegate.h"
#include "ui/TableSectionIndex.h"

#include <QBuffer>
#include <QtTest>

using namespace StationsFixture;

namespace {
// Records every city string the picker reports, in order, so a test can compare the whole sequence
// and catch a duplicate or missing call.
struct Chosen : CityChooseViewControllerDelegate {
    QStringList cities;
    void cellToButtonTextWithStr(const QString &str) override { cities << str; }
};
} // namespace

class TestCityPicker : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and reset in cleanup, so no screen or pending timer carries over from one
    // test function to the next.
    std::unique_ptr<AppHarness> h;
    // Cleared in cleanup before the harness is reset, since the screen belongs to that harness.
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        map = launch(*h, false);
    }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void readsThePropertyListDictionary()
    {
        // Key X maps to a string rather than an array, and C's array mixes a string with an
        // integer; the expected result keeps three keys (A, B, C), drops X, keeps only C's string
        // entry and keeps B's cities in file order rather than sorting them.
        QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>B</key><array><string>北京市</string><string>保定市</string></array>
<key>A</key><array><string>鞍山市</string></array>
<key>X</key><string>not an array</string>
<key>C</key><array><string>成都市</string><integer>3</integer></array>
</dict></plist>)";
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const auto cities = CityChooseViewController::readCityDictionary(&buffer);
        QCOMPARE(cities.size(), 3);
        QCOMPARE(cities.value("B"), (QStringList{"北京市", "保定市"}));
        QCOMPARE(cities.value("C"), QStringList{"成都市"});
        // A plist cut off inside a string element; the result is not checked, only that reading it
        // returns.
        QByteArray broken = "<plist><dict><key>A</key><array><string>x";
        QBuffer bad(&broken);
        QVERIFY(bad.open(QIODevice::ReadOnly));
        CityChooseViewController::readCityDictionary(&bad); // no crash on a cut file
    }

    void sectionsHotCitiesFirstThenByInitial()
    {
        auto *picker = new CityChooseViewController;
        push(map, picker);
        QCOMPARE(d().navigationTitle(), QStringLiteral("城市选择"));
        // The hot section must lead and the rest must already be in sort order: the copy sorted
        // with std::sort has to equal the letters as given.
        const QStringList keys = picker->keys();
        QCOMPARE(keys.first(), QStringLiteral("热"));
        QStringList letters = keys.mid(1);
        QStringList sorted = letters;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(letters, sorted);
        QVERIFY(letters.size() >= 20);
        QCOMPARE(letters.first(), QStringLiteral("A"));
        // The section index titles are exactly the section keys, hot section included.
        QCOMPARE(picker->tableView()->sectionIndexTitles(), keys);
        QCOMPARE(picker->cities().value("热").size(), 11);
        QCOMPARE(picker->cities().value("热").first(), QStringLiteral("广州市"));
        QVERIFY(picker->cities().value("B").contains(QStringLiteral("北京市")));
        QVERIFY(picker->cities().value("C").contains(QStringLiteral("重庆市")));
        QVERIFY(d().isVisible("热门城市"));
        // The first section's header, the hot-city one, is 20 high.
        QCOMPARE(picker->tableView()->rectForHeader(0).height(), 20);
        // Every city sits under the initial of its pinyin: a few that trip up a character lookup.
        QVERIFY(picker->cities().value("X").contains(QStringLiteral("厦门市")));
        QVERIFY(picker->cities().value("L").contains(QStringLiteral("六安市")));
        QVERIFY(picker->cities().value("B").contains(QStringLiteral("蚌埠市")));
        QVERIFY(picker->cities().value("Q").contains(QStringLiteral("衢州市")));
    }

    void tappingACityTellsTheDelegateAndPops()
    {
        Chosen chosen;
        auto *picker = new CityChooseViewController;
        // The delegate member carries the same name as its type; the picker holds only this
        // pointer, and chosen outlives the test's use of it.
        picker->CityChooseViewControllerDelegate = &chosen;
        push(map, picker);
        QVERIFY(d().tap("北京市"));
        // One second of app time lets the pop finish before the top screen is checked.
        d().advance(1000);
        QCOMPARE(chosen.cities, QStringList{"北京市"});
        QCOMPARE(d().topScreen(), map);
    }

    void backGoesToTheRoot()
    {
        auto *middle = new ViewController;
        middle->setTitle("middle");
        push(map, middle);
        // Two screens are pushed over the map, so a back tap that only popped one would leave the
        // middle screen on top.
        push(map, new CityChooseViewController);
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(1000);
        QCOMPARE(d().topScreen(), map);
    }
};

QTEST_MAIN(TestCityPicker)
#include "tst_citypicker.moc"
