#include "app/CollectionLog.h"
#include "app/RegularExpression.h"
#include "ui/Font.h"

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
        QTest::newRow("prefix only is no match") << "138000000001"
                                                 << "1[0-9]{10}" << false;
        QTest::newRow("inner match is no match") << "a123b"
                                                 << "[0-9]+" << false;
        QTest::newRow("alternation is anchored as a whole") << "ab"
                                                            << "a|ab" << true;
        QTest::newRow("empty text") << ""
                                    << "[0-9]*" << true;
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
        const qreal line = QFontMetricsF(font).lineSpacing();
        const QSizeF one = RegularExpression::sizeWithFont("hello", font, QSizeF(300, 1000));
        QVERIFY(one.width() > 0 && one.width() < 300);
        QVERIFY(one.height() >= line && one.height() < 2 * line);

        const QString text = QString::fromUtf8("充电站充电站充电站充电站充电站充电站充电站充电站充电站充电站");
        const QSizeF wrapped = RegularExpression::sizeWithFont(text, font, QSizeF(100, 1000));
        QVERIFY(wrapped.width() <= 100);
        QVERIFY(wrapped.height() >= 3 * line);

        const QSizeF longWord = RegularExpression::sizeWithFont(QString(60, u'W'), font, QSizeF(100, 1000));
        QVERIFY(longWord.width() <= 100);
        QVERIFY(longWord.height() >= 2 * line);

        const QSizeF capped = RegularExpression::sizeWithFont(text, font, QSizeF(100, 20));
        QCOMPARE(capped.height(), 20.0);
        QCOMPARE(RegularExpression::sizeWithFont("", font, QSizeF(100, 20)), QSizeF(0, 0));
    }

    void arrayDescription()
    {
        const QJsonArray array = QJsonDocument::fromJson(R"(["a", 1, 2.5, true, null, [3]])").array();
        QCOMPARE(CollectionLog::descriptionWithLocale(array),
            QStringLiteral("(\n\ta,\n\t1,\n\t2.5,\n\t1,\n\t<null>,\n\t(\n\t3,\n),\n)"));
        QCOMPARE(CollectionLog::descriptionWithLocale(QJsonArray()), QStringLiteral("(\n)"));
    }

    void dictionaryDescription()
    {
        const QJsonObject object = QJsonDocument::fromJson(R"({"result":"1","data":{"k":"v"}})").object();
        QCOMPARE(CollectionLog::descriptionWithLocale(object),
            QStringLiteral("{\n\tdata = {\n\tk = v;\n}\n;\n\tresult = 1;\n}\n"));
        QCOMPARE(CollectionLog::descriptionWithLocale(QJsonObject()), QStringLiteral("{\n}\n"));
    }
};

QTEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
