/*
 * Checks colour parsing in PmColor and UIColorAddition against fixed component values, read back
 * as red, green, blue and alpha on 0..255 through the rgba helper. The data-driven cases cover hex
 * strings of three, four, six and eight digits, the lengths that give a clear colour, stray #
 * signs and non-hex characters. Other cases cover integer and comma-separated input, the
 * eight-value gradient array and the optional result of UIColorAddition.
 */
#include "app/PmColor.h"
#include "app/UIColorAddition.h"

#include <QtTest>

namespace {
// Components as 0..255 with opacity as 0..255 too, rounded.
QList<int> rgba(const QColor &c)
{
    // All four channels are compared as ints, so an alpha of 0.5 reads back as 128.
    return { c.red(), c.green(), c.blue(), c.alpha() };
}
} // namespace

class TestColors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colorWithHexString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("#FFF is white") << "#FFF" << QList<int> { 255, 255, 255, 255 };
        // With three digits each digit is doubled, so 1A2 becomes 11, AA, 22 at full alpha.
        QTest::newRow("three digits doubled") << "#1A2" << QList<int> { 0x11, 0xAA, 0x22, 255 };
        // Four digits read as ARGB: 8 doubles to 0x88 alpha, and F00 gives red.
        QTest::newRow("ARGB") << "8F00" << QList<int> { 255, 0, 0, 0x88 };
        QTest::newRow("RRGGBB lower case") << "#1c5d9f" << QList<int> { 28, 93, 159, 255 };
        // Eight digits put alpha first, and 0x80 is 128 of 255, about half.
        QTest::newRow("AARRGGBB red half") << "80FF0000" << QList<int> { 255, 0, 0, 128 };
        // Every # is dropped wherever it stands, which leaves 64BC42.
        QTest::newRow("hash anywhere") << "#64#BC42" << QList<int> { 0x64, 0xBC, 0x42, 255 };
        // Lengths of five and seven digits, like empty text, give clear black with zero alpha.
        QTest::newRow("five digits clear") << "12345" << QList<int> { 0, 0, 0, 0 };
        QTest::newRow("seven digits clear") << "#1234567" << QList<int> { 0, 0, 0, 0 };
        QTest::newRow("empty clear") << "" << QList<int> { 0, 0, 0, 0 };
        // G is not a hex digit and counts as 0, so the pair G0 gives 0 red.
        QTest::newRow("non-hex digit reads as zero") << "#G0FF00" << QList<int> { 0, 255, 0, 255 };
    }
    void colorWithHexString()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        QCOMPARE(rgba(PmColor::colorWithHexString(text)), expected);
    }

    void redAtAboutHalfOpacity()
    {
        QVERIFY(qAbs(PmColor::colorWithHexString("80FF0000").alphaF() - 0.5) < 0.01);
        QCOMPARE(PmColor::clearColor(), QColor(0, 0, 0, 0));
    }

    void colorComponentFrom()
    {
        // Reads two digits from offset 2, here CD, scaled to 0..1. A single digit is doubled
        // first, so B reads as BB.
        QCOMPARE(PmColor::colorComponentFrom("ABCDEF", 2, 2), 0xCD / 255.0);
        QCOMPARE(PmColor::colorComponentFrom("ABC", 1, 1), 0xBB / 255.0);
        QCOMPARE(PmColor::colorComponentFrom("FFF", 0, 1), 1.0);
    }

    void colorWithHexInteger()
    {
        QCOMPARE(rgba(PmColor::colorWithHex(0x1C5D9F)), (QList<int> { 28, 93, 159, 255 }));
        // The second argument is alpha as a fraction, and 0.5 gives 128.
        QCOMPARE(rgba(PmColor::colorWithHex(0xEFEFF4, 0.5)), (QList<int> { 0xEF, 0xEF, 0xF4, 128 }));
        // Bits above the colour are ignored.
        QCOMPARE(rgba(PmColor::colorWithHex(0x7F010203)), (QList<int> { 1, 2, 3, 255 }));
    }

    void colorWithRgb()
    {
        QCOMPARE(rgba(PmColor::colorWithRgb("28,93,159")), (QList<int> { 28, 93, 159, 255 }));
        // Spaces after commas are accepted, and a fourth value is alpha on 0..255. Fewer than
        // three values give clear.
        QCOMPARE(rgba(PmColor::colorWithRgb("255, 0, 0, 51")), (QList<int> { 255, 0, 0, 51 }));
        QCOMPARE(rgba(PmColor::colorWithRgb("1,2")), (QList<int> { 0, 0, 0, 0 }));
    }

    void gradientColorWithHexString()
    {
        // The array holds two colours of four 0..1 components each. Indexes 0..3 hold the first
        // colour, red, so r=1, g=0 and a=1. Indexes 4..7 hold the second, blue at alpha 0x80/255.
        const auto two = PmColor::gradientColorWithHexString("#ff0000,800000FF");
        QCOMPARE(two[0], 1.0);
        QCOMPARE(two[1], 0.0);
        QCOMPARE(two[3], 1.0);
        QCOMPARE(two[6], 1.0);
        QCOMPARE(two[7], 0x80 / 255.0);

        // A single colour fills both halves: green is 1 at indexes 1 and 5, and alpha is 1 at
        // index 7.
        const auto one = PmColor::gradientColorWithHexString("00FF00");
        QCOMPARE(one[1], 1.0);
        QCOMPARE(one[5], 1.0);
        QCOMPARE(one[7], 1.0);

        // Lengths other than 6 and 8 give four zeros for that colour only.
        const auto odd = PmColor::gradientColorWithHexString("FFF,0000FF");
        QCOMPARE((std::array<qreal, 4> { odd[0], odd[1], odd[2], odd[3] }), (std::array<qreal, 4> { 0, 0, 0, 0 }));
        QCOMPARE(odd[6], 1.0);
    }

    void uiColorWithHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasColor");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("navigation blue") << "#1C5D9F" << true << QList<int> { 28, 93, 159, 255 };
        // The first character is skipped whatever it is, so x works like #.
        QTest::newRow("first character ignored") << "x64bc42" << true << QList<int> { 0x64, 0xBC, 0x42, 255 };
        // Six characters in all give no colour, while seven with any first character do.
        QTest::newRow("six digits without #") << "1C5D9F" << false << QList<int> {};
        QTest::newRow("null text") << QString() << false << QList<int> {};
        // Digits past the first six are ignored, including what would be alpha.
        QTest::newRow("longer text reads first six digits")
            << "#EFEFF4AA" << true << QList<int> { 0xEF, 0xEF, 0xF4, 255 };
    }
    void uiColorWithHex()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasColor);
        QFETCH(QList<int>, expected);
        const std::optional<QColor> color = UIColorAddition::colorWithHex(text);
        QCOMPARE(color.has_value(), hasColor);
        // The components are compared only when a colour came back.
        if (hasColor)
            QCOMPARE(rgba(*color), expected);
    }

    void viewBackColor() { QCOMPARE(rgba(UIColorAddition::viewBackColor()), (QList<int> { 0xF7, 0xF7, 0xF7, 255 })); }
};

QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
