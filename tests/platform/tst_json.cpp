/*
 * Data-driven tests for the Json helpers, covering parsing, pretty and compact writing, surrogate
 * handling and the text and integer coercions. The tests require parse to accept exactly one JSON
 * value of any type and to report an error message otherwise. Both writers must produce a fixed
 * layout with sorted keys, escaped slashes and unescaped non-ASCII text. text, integer, object and
 * array must coerce any value with fixed fallbacks. Each _data slot builds a table of rows that
 * QtTest feeds one at a time to the slot of the same name, which reads its columns with QFETCH.
 */
#include "foundation/Json.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Unwraps the parse result directly, so it is only called with text that the parse table shows to
// be valid.
QJsonValue value(const char *json)
{
    return Json::parse(QByteArray(json)).value();
}
} // namespace

class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        // The type is stored as an int column. Failing rows put 0 there because parse() compares
        // the type only when ok is true.
        QTest::addColumn<int>("type");
        QTest::newRow("object") << QByteArray(R"({"result":1})") << true << int(QJsonValue::Object);
        QTest::newRow("array") << QByteArray("[1,2]") << true << int(QJsonValue::Array);
        // White space around a top-level value is accepted, and scalars are accepted at the top
        // level as well as objects and arrays.
        QTest::newRow("bare number") << QByteArray(" 12 ") << true << int(QJsonValue::Double);
        QTest::newRow("bare text") << QByteArray(R"("ok")") << true << int(QJsonValue::String);
        QTest::newRow("bare true") << QByteArray("true") << true << int(QJsonValue::Bool);
        QTest::newRow("bare null") << QByteArray("null") << true << int(QJsonValue::Null);
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("white space") << QByteArray(" \n") << false << 0;
        // Every row from here on must fail: more than one value, trailing characters after a
        // complete value, unquoted words, a truncated object or a non-JSON body such as an HTML
        // error page.
        QTest::newRow("two scalars") << QByteArray("1,2") << false << 0;
        QTest::newRow("scalar then bracket") << QByteArray("1][2") << false << 0;
        QTest::newRow("unquoted word") << QByteArray("abc") << false << 0;
        QTest::newRow("html page") << QByteArray("<html>502</html>") << false << 0;
        QTest::newRow("truncated object") << QByteArray(R"({"a":)") << false << 0;
        QTest::newRow("object then garbage") << QByteArray(R"({"a":1}x)") << false << 0;
    }
    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(int, type);
        QString error;
        const auto parsed = Json::parse(body, &error);
        QCOMPARE(parsed.has_value(), ok);
        // The error text is filled exactly when parsing fails, so an empty error must match
        // success.
        QCOMPARE(error.isEmpty(), ok);
        if (ok)
            QCOMPARE(int(parsed->type()), type);
    }

    void pretty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // The expected layout uses a two-space indent per level, " : " between key and value, one
        // value per line, and / written as \/.
        QTest::newRow("slash and integer")
            << QByteArray(R"({"a":"x/y","n":1})") << QString("{\n  \"a\" : \"x\\/y\",\n  \"n\" : 1\n}");
        // Empty containers still get their line breaks, which leaves an empty middle line instead
        // of {}.
        QTest::newRow("empty object") << QByteArray("{}") << QString("{\n\n}");
        QTest::newRow("empty array") << QByteArray("[]") << QString("[\n\n]");
        QTest::newRow("nested")
            << QByteArray(R"({"d":[1,{"k":true}],"e":{}})")
            << QString("{\n  \"d\" : [\n    1,\n    {\n      \"k\" : true\n    }\n  ],\n  \"e\" : {\n\n  }\n}");
        QTest::newRow("big integer") << QByteArray(R"({"m":13800000000})") << QString("{\n  \"m\" : 13800000000\n}");
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the writer must keep
        // integers exact.
        QTest::newRow("integer past 2^53") << QByteArray("[9007199254740993]") << QString("[\n  9007199254740993\n]");
        // Integral doubles print without a fraction, and negative zero prints as 0.
        QTest::newRow("integral written with fraction") << QByteArray("[5.0,-0.0]") << QString("[\n  5,\n  0\n]");
        // Fractions are expected in short form, with an exponent of at least two digits: 1.5e-7 is
        // written as 1.5e-07.
        QTest::newRow("fractions") << QByteArray("[0.1,1.5e-7,-2.25]") << QString("[\n  0.1,\n  1.5e-07,\n  -2.25\n]");
        QTest::newRow("Chinese stays raw")
            << QByteArray(R"({"msg":"登录成功"})") << QString::fromUtf8("{\n  \"msg\" : \"登录成功\"\n}");
        QTest::newRow("escapes") << QByteArray("[\"q\\\"b\\\\n\\nt\\tc\\u0001r\\re\\u001f\"]")
                                 << QString("[\n  \"q\\\"b\\\\n\\nt\\tc\\u0001r\\re\\u001f\"\n]");
        QTest::newRow("null and false") << QByteArray("[null,false]") << QString("[\n  null,\n  false\n]");
    }
    void pretty()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(Json::prettyString(value(json)), expected);
        // The writer's output is JSON that reads back to the same value.
        QCOMPARE(Json::parse(Json::prettyString(value(json)).toUtf8()).value(), value(json));
    }

    void compact()
    {
        // Compact output sorts object keys (b, a, c in gives a, b, c out), escapes / and leaves
        // Chinese text unescaped. An empty array is written as [].
        const QJsonValue v = value(R"({"b":[1,"a/b",{}],"a":"中文","c":null})");
        QCOMPARE(Json::compactString(v), QString::fromUtf8(R"({"a":"中文","b":[1,"a\/b",{}],"c":null})"));
        QCOMPARE(Json::compactString(QJsonArray()), QStringLiteral("[]"));
    }

    void surrogates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pair stays raw") << QString::fromUtf8("a😀b") << QString::fromUtf8("[\"a😀b\"]");
        QTest::newRow("lone high") << (QString("a") + QChar(0xD83D) + "b") << QString("[\"a\\ud83db\"]");
        QTest::newRow("lone low") << (QString("a") + QChar(0xDE00)) << QString("[\"a\\ude00\"]");
        QTest::newRow("high at the end") << QString(QChar(0xD800)) << QString("[\"\\ud800\"]");
        // A high surrogate is followed by a complete pair. Only the first code unit is escaped,
        // because the next two form a valid pair.
        QTest::newRow("two highs") << (QString(QChar(0xD800)) + QChar(0xD83D) + QChar(0xDE00))
                                   << (QString("[\"\\ud800") + QChar(0xD83D) + QChar(0xDE00) + "\"]");
    }
    void surrogates()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString written = Json::compactString(QJsonArray { text });
        QCOMPARE(written, expected);
        // Nothing turns into "?" on the way to UTF-8.
        QVERIFY(!written.toUtf8().contains('?'));
    }

    void text_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // text() turns scalars into strings. Integral numbers lose any fraction or exponent (1e3
        // gives 1000), booleans become 1 and 0, and null, objects and arrays give an empty string.
        QTest::newRow("string") << QByteArray(R"("01")") << "01";
        QTest::newRow("integer") << QByteArray("13800000000") << "13800000000";
        QTest::newRow("integral double") << QByteArray("1.0") << "1";
        QTest::newRow("fraction") << QByteArray("12.5") << "12.5";
        QTest::newRow("exponent integral") << QByteArray("1e3") << "1000";
        QTest::newRow("true") << QByteArray("true") << "1";
        QTest::newRow("false") << QByteArray("false") << "0";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("object") << QByteArray(R"({"a":1})") << "";
        QTest::newRow("array") << QByteArray("[1]") << "";
    }
    void text()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(Json::text(value(json)), expected);
    }

    void integer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        // A string is read by its leading digits after white space (" 12abc" gives 12, "abc" gives
        // 0). Fractions truncate toward zero (-3.7 gives -3), true gives 1, and null or containers
        // give 0.
        QTest::newRow("string digits") << QByteArray(R"("1")") << qint64(1);
        QTest::newRow("string leading digits") << QByteArray(R"(" 12abc")") << qint64(12);
        QTest::newRow("string no digits") << QByteArray(R"("abc")") << qint64(0);
        QTest::newRow("number") << QByteArray("13800000000") << qint64(13800000000);
        QTest::newRow("fraction truncates") << QByteArray("-3.7") << qint64(-3);
        QTest::newRow("true") << QByteArray("true") << qint64(1);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("array") << QByteArray("[5]") << qint64(0);
    }
    void integer()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        QCOMPARE(Json::integer(value(json)), expected);
    }

    void objectAndArrayOfOtherTypesAreEmpty()
    {
        // object() and array() return an empty container for a value of the other kind instead of
        // failing.
        QVERIFY(Json::object(value("[1]")).isEmpty());
        QVERIFY(Json::array(value(R"({"a":1})")).isEmpty());
        QCOMPARE(Json::array(value("[1,2]")).size(), 2);
        QCOMPARE(Json::object(value(R"({"a":1})")).value("a").toInt(), 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
