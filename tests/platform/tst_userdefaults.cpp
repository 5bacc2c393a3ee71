/*
 * Checks how UserDefaults stores values and converts them on reading. Text is read as an integer
 * the way TextValue::integerValue reads it, and Booleans, numbers and lists convert to integer,
 * Boolean and string by fixed rules. The store is one INI file chosen with
 * UserDefaults::setStorageFile, and every case writes through the shared UserDefaults::standard()
 * instance. QtTest runs init before each case, and init points that instance at a freshly deleted
 * file. A reopen is done by pointing the store at another file and back, which shows whether
 * values and their types survive the write made by synchronize.
 */
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestUserDefaults : public QObject {
    Q_OBJECT
private:
    // Temporary directory that lives as long as the object; every case's INI files are made in it
    // and are removed with it.
    QTemporaryDir m_dir;
    QString iniPath() const { return m_dir.filePath(QStringLiteral("defaults.ini")); }
    UserDefaults *defaults() const { return UserDefaults::standard(); }

private Q_SLOTS:
    // The file is deleted before the store is pointed at it, so a case starts with no keys
    // whatever the previous case wrote.
    void init()
    {
        QFile::remove(iniPath());
        UserDefaults::setStorageFile(iniPath());
    }

    void integerOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("digits") << "13800000000" << qint64(13800000000);
        // Parsing stops at the first non-digit, so "1abc" gives 1. "abc" gives 0 because no digit
        // comes before the letters.
        QTest::newRow("trailing letters") << "1abc" << qint64(1);
        QTest::newRow("letters first") << "abc" << qint64(0);
        QTest::newRow("leading spaces") << " 12" << qint64(12);
        QTest::newRow("tab and newline") << "\t\n7" << qint64(7);
        QTest::newRow("minus") << "-42x" << qint64(-42);
        QTest::newRow("plus") << "+5" << qint64(5);
        // A sign needs a digit right after it, so "-" alone and "- 3" both give 0.
        QTest::newRow("sign alone") << "-" << qint64(0);
        QTest::newRow("space after sign") << "- 3" << qint64(0);
        // The dot ends the digits, so "3.9" gives 3; nothing is rounded.
        QTest::newRow("decimal") << "3.9" << qint64(3);
        QTest::newRow("leading zeros") << "007" << qint64(7);
        QTest::newRow("empty") << "" << qint64(0);
        // Text out of range saturates instead of wrapping. Twenty nines exceed 9223372036854775807
        // and give the maximum; the negative form gives the minimum.
        QTest::newRow("overflow clamps") << "99999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("underflow clamps") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
        // In magnitude the minimum is one past the positive maximum, so this row shows it is
        // reached exactly and not treated as an overflow.
        QTest::newRow("minimum exactly") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
    }
    void integerOfText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        // Both readers must agree: the free function on the raw text, and integer() on the same
        // text after it has gone through the store.
        QCOMPARE(TextValue::integerValue(text), expected);
        defaults()->set("k", text);
        QCOMPARE(defaults()->integer("k"), expected);
    }

    void integerOfOtherValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("true") << QVariant(true) << qint64(1);
        QTest::newRow("false") << QVariant(false) << qint64(0);
        QTest::newRow("int") << QVariant(42) << qint64(42);
        // Doubles truncate toward zero: 2.9 gives 2, and -2.9 gives -2, not -3.
        QTest::newRow("double truncates") << QVariant(2.9) << qint64(2);
        QTest::newRow("negative double truncates toward zero") << QVariant(-2.9) << qint64(-2);
        QTest::newRow("long long") << QVariant(qint64(13800000000)) << qint64(13800000000);
        // A list has no integer reading, even a list holding one digit text, so it gives 0.
        QTest::newRow("list") << QVariant(QStringList { "1" }) << qint64(0);
    }
    void integerOfOtherValues()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        defaults()->set("k", value);
        QCOMPARE(defaults()->integer("k"), expected);
    }

    void booleans_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("YES") << QVariant("YES") << true;
        QTest::newRow("yes") << QVariant("yes") << true;
        QTest::newRow("true") << QVariant("true") << true;
        QTest::newRow("TRUE") << QVariant("TRUE") << true;
        QTest::newRow("text 1") << QVariant("1") << true;
        // Text that is not a yes or true word counts by its leading integer. "12abc" and "-1" are
        // non-zero, so both read as true.
        QTest::newRow("text 12abc") << QVariant("12abc") << true;
        QTest::newRow("text -1") << QVariant("-1") << true;
        QTest::newRow("text 0") << QVariant("0") << false;
        QTest::newRow("text NO") << QVariant("NO") << false;
        QTest::newRow("text false") << QVariant("false") << false;
        // "y" is neither a recognised word nor a number, so it reads as 0, which is false.
        QTest::newRow("text y") << QVariant("y") << false;
        QTest::newRow("empty text") << QVariant("") << false;
        QTest::newRow("Boolean true") << QVariant(true) << true;
        QTest::newRow("Boolean false") << QVariant(false) << false;
        QTest::newRow("number 5") << QVariant(5) << true;
        QTest::newRow("number 0") << QVariant(0) << false;
        // Any non-zero number counts as true, so 0.5 is true even though it truncates to 0 as an
        // integer.
        QTest::newRow("number 0.5") << QVariant(0.5) << true;
    }
    void booleans()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        defaults()->set("k", value);
        QCOMPARE(defaults()->boolean("k"), expected);
    }

    // A missing key reads as an invalid variant, a null (not just empty) string, 0 and false.
    void absentKeys()
    {
        QVERIFY(!defaults()->contains("missing"));
        QVERIFY(!defaults()->object("missing").isValid());
        QVERIFY(defaults()->string("missing").isNull());
        QCOMPARE(defaults()->integer("missing"), qint64(0));
        QCOMPARE(defaults()->boolean("missing"), false);
    }

    void stringOfValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QVariant("13800000000") << "13800000000";
        QTest::newRow("empty text") << QVariant("") << "";
        QTest::newRow("integer") << QVariant(qint64(13800000000)) << "13800000000";
        QTest::newRow("double") << QVariant(1.5) << "1.5";
        // An integral double prints without a fraction, so 2.0 gives "2". A Boolean prints as "1".
        QTest::newRow("integral double") << QVariant(2.0) << "2";
        QTest::newRow("Boolean") << QVariant(true) << "1";
        // A list has no text reading, so the expected string is null rather than empty.
        QTest::newRow("list") << QVariant(QStringList { "a" }) << QString();
    }
    void stringOfValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        defaults()->set("k", value);
        QCOMPARE(defaults()->string("k"), expected);
        // QString comparison treats null and empty as equal, so nullness is compared on its own.
        // That keeps "" for empty text apart from the null string a list gives.
        QCOMPARE(defaults()->string("k").isNull(), expected.isNull());
    }

    // The keys the app keeps across launches come back with the type they were written with.
    void valuesKeepTheirTypeAcrossReopen_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text that looks like a Boolean") << QVariant("true");
        QTest::newRow("text that looks like a number") << QVariant("1");
        QTest::newRow("text with comma") << QVariant("a, b");
        QTest::newRow("text starting with @") << QVariant("@Variant(x)");
        QTest::newRow("Chinese text") << QVariant(QStringLiteral("充电桩"));
        QTest::newRow("Boolean") << QVariant(true);
        QTest::newRow("integer") << QVariant(qint64(13800000000));
        QTest::newRow("double") << QVariant(0.25);
        // A one-entry map under the key "v" must come back as that same map, with its type.
        QTest::newRow("map shaped like the wrapper") << QVariant(QVariantMap { { "v", 3 } });
    }
    void valuesKeepTheirTypeAcrossReopen()
    {
        QFETCH(QVariant, value);
        defaults()->set("k", value);
        // synchronize runs before the switch so that the value is on disk when the file is read
        // again.
        defaults()->synchronize();
        // Pointing the store at another file first shows the key is gone, so the read after
        // switching back comes from the file.
        UserDefaults::setStorageFile(m_dir.filePath("other.ini"));
        QVERIFY(!defaults()->contains("k"));
        UserDefaults::setStorageFile(iniPath());
        const QVariant back = defaults()->object("k");
        // The type id is checked on its own, so text such as "true" or "1" coming back as a
        // Boolean or a number fails here.
        QCOMPARE(back.typeId(), value.typeId());
        QCOMPARE(back, value);
    }

    void iniFileHoldsTextsPlainly()
    {
        defaults()->set("username", "13800000000");
        defaults()->synchronize();
        // A plain QSettings reader on the same path gets the username back as the same text, so
        // texts are stored without any wrapping.
        QSettings raw(iniPath(), QSettings::IniFormat);
        QCOMPARE(raw.value("username").toString(), QStringLiteral("13800000000"));
    }

    void removeAndInvalidValue()
    {
        defaults()->set("a", 1);
        defaults()->set("b", 2);
        defaults()->remove("a");
        // Setting an invalid QVariant removes the key, just as remove() does for "a".
        defaults()->set("b", QVariant());
        QVERIFY(!defaults()->contains("a"));
        QVERIFY(!defaults()->contains("b"));
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
