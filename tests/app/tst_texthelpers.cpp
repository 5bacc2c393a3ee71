/*
 * Tests text helpers. RegularExpression::isVerify matches a pattern against the whole text, and
 * RegularExpression::sizeWithFont measures wrapped text inside a bound. TextCut cuts text at a
 * limit counted in code units while keeping each visible character whole. CollectionLog prints
 * JSON arrays and objects as indented text. Each test is data-driven or self-contained, with no
 * shared state.
 */
#include "app/CollectionLog.h"
#include "app/RegularExpression.h"
#include "ui/Font.h"
#include "ui/TextCut.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QtTest>

class TestTextHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isVerifyMatchesTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("expected");
        QTest::newRow("mobile number") << "13800000000"
                                       << "^1[0-9]{10}$" << true;
        // The pattern has no anchors, yet isVerify still requires the match to cover the whole
        // text, so 12 digits fail 1[0-9]{10}.
        QTest::newRow("prefix only is no match") << "138000000001"
                                                 << "1[0-9]{10}" << false;
        QTest::newRow("inner match is no match") << "a123b"
                                                 << "[0-9]+" << false;
        // The unanchored alternative "a" would match a prefix only. The whole pattern is anchored
        // as a unit, so "ab" matches.
        QTest::newRow("alternation is anchored as a whole") << "ab"
                                                            << "a|ab" << true;
        QTest::newRow("empty text") << ""
                                    << "[0-9]*" << true;
        // An invalid pattern gives false rather than an error or a match.
        QTest::newRow("invalid pattern") << "a"
                                         << "(" << false;
    }
    void isVerifyMatchesTheWholeText()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, expected);
        QCOMPARE(RegularExpression::isVerify(text, pattern), expected);
    }

    void sizeWithFontWrapsWithinTheWidth()
    {
        const QFont font = Font::system(14);
        // Heights are checked in multiples of the font's line spacing.
        const qreal line = QFontMetricsF(font).lineSpacing();
        const QSizeF one = RegularExpression::sizeWithFont("hello", font, QSizeF(300, 1000));
        QVERIFY(one.width() > 0 && one.width() < 300);
        QVERIFY(one.height() >= line && one.height() < 2 * line);

        // Thirty CJK characters at 14 px cannot fit in 100 px, so the result must wrap to at least
        // three lines without exceeding the width.
        const QString text = QString::fromUtf8("充电站充电站充电站充电站充电站充电站充电站充电站充电站充电站");
        const QSizeF wrapped = RegularExpression::sizeWithFont(text, font, QSizeF(100, 1000));
        QVERIFY(wrapped.width() <= 100);
        QVERIFY(wrapped.height() >= 3 * line);

        // A 60-letter word with no break point is broken mid-word to stay within 100 instead of
        // overflowing.
        const QSizeF longWord = RegularExpression::sizeWithFont(QString(60, u'W'), font, QSizeF(100, 1000));
        QVERIFY(longWord.width() <= 100);
        QVERIFY(longWord.height() >= 2 * line);

        // Height is clamped to the bound's 20, and empty text measures 0×0.
        const QSizeF capped = RegularExpression::sizeWithFont(text, font, QSizeF(100, 20));
        QCOMPARE(capped.height(), 20.0);
        QCOMPARE(RegularExpression::sizeWithFont("", font, QSizeF(100, 20)), QSizeF(0, 0));
    }

    // A cut at a limit keeps whole characters as a person sees them: one that does not fit goes whole, however many
    // code points make it; the limit still counts code units.
    void cutKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        const QList<std::pair<const char *, QString>> characters { { "flag", QStringLiteral("🇨🇳") },
            { "family of three joined", QStringLiteral("👨\u200D👩\u200D👧") },
            { "keycap", QStringLiteral("1\uFE0F\u20E3") }, { "e with a combining acute", QStringLiteral("e\u0301") },
            { "emoji with a skin tone", QStringLiteral("👍🏽") } };
        for (const auto &[name, character] : characters) {
            const QString text = "ab" + character + "yz";
            // Each character here is several code units. For every limit that ends inside it, the
            // character is dropped whole and "ab" remains. For the flag (4 units) that means
            // limits 3 to 5, and limit 6 keeps it.
            for (int limit = 3; limit < 2 + character.size(); ++limit)
                QTest::addRow("%s, limit %d", name, limit) << text << limit << QStringLiteral("ab");
            QTest::addRow("%s, just fits", name) << text << int(2 + character.size()) << "ab" + character;
        }
        QTest::newRow("plain text") << "abcdyz" << 3 << "abc";
        QTest::newRow("fits") << "ab🇨🇳" << 6 << "ab🇨🇳";
        QTest::newRow("nothing fits") << "🇨🇳" << 3 << "";
        // Pairs of indicators count from the run's start: the cut never moves a flag's halves apart.
        QTest::newRow("third flag of a run") << "x" + QStringLiteral("🇨🇳").repeated(3) << 11 << "x🇨🇳🇨🇳";
        // A thousand combining marks on "b" make one character of 1001 units. Limit 500 lands
        // inside it, so only "a" is kept.
        QTest::newRow("many marks on one letter") << "ab" + QString(1000, QChar(0x0301)) + "c" << 500 << "a";
    }
    void cutKeepsWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        QCOMPARE(TextCut::head(text, limit), kept);
        // wholeLength must agree with head, giving the length of the kept prefix.
        QCOMPARE(TextCut::wholeLength(text, limit), kept.size());
        // The ellipsis takes one unit of the limit.
        const QString elided = TextCut::elided(text, limit + 1);
        // Text that fits in limit + 1 comes back unchanged; otherwise the head kept at limit is
        // returned with U+2026 appended.
        QCOMPARE(elided, text.size() <= limit + 1 ? text : kept + QChar(0x2026));
    }

    void arrayDescription()
    {
        const QJsonArray array = QJsonDocument::fromJson(R"(["a", 1, 2.5, true, null, [3]])").array();
        // Arrays print in parentheses with tab-indented elements each followed by a comma, true as
        // 1 and null as <null>. A nested array is not indented further.
        QCOMPARE(CollectionLog::descriptionWithLocale(array),
            QStringLiteral("(\n\ta,\n\t1,\n\t2.5,\n\t1,\n\t<null>,\n\t(\n\t3,\n),\n)"));
        QCOMPARE(CollectionLog::descriptionWithLocale(QJsonArray()), QStringLiteral("(\n)"));
    }

    void dictionaryDescription()
    {
        const QJsonObject object = QJsonDocument::fromJson(R"({"result":"1","data":{"k":"v"}})").object();
        // Keys come out sorted (data before result) as "key = value;". A nested object ends with a
        // newline before its semicolon.
        QCOMPARE(CollectionLog::descriptionWithLocale(object),
            QStringLiteral("{\n\tdata = {\n\tk = v;\n}\n;\n\tresult = 1;\n}\n"));
        QCOMPARE(CollectionLog::descriptionWithLocale(QJsonObject()), QStringLiteral("{\n}\n"));
    }
};

QTEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
