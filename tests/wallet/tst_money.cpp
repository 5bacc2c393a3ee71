#include "foundation/Money.h"
#include "foundation/NotificationCenter.h"
#include "services/PaymentClient.h"
#include "support/FakePaymentClient.h"
#include "wallet/AccountDetail.h"
#include "wallet/AlipayPayment.h"

#include <QJsonDocument>
#include <QtTest>

// Each private slot is run by QTEST_MAIN in declaration order, and a *_data slot feeds the slot of
// the same name.
class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        // An empty exact marks a text that parse must reject; otherwise it is the normalized
        // decimalText expected.
        QTest::addColumn<QString>("exact");
        QTest::newRow("whole") << "10"
                               << "10";
        QTest::newRow("two decimals") << "10.01"
                                      << "10.01";
        QTest::newRow("one decimal") << "12.50"
                                     << "12.5";
        QTest::newRow("trailing point") << "7."
                                        << "7";
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        // Parsing keeps every decimal digit, so "12.345" stays three decimals; only format rounds
        // to two.
        QTest::newRow("third decimal kept") << "12.345"
                                            << "12.345";
        QTest::newRow("negative") << "-0.005"
                                  << "-0.005";
        // A negative sign on a zero value does not survive normalization, giving "0" rather than
        // "-0".
        QTest::newRow("negative zero") << "-0.00"
                                       << "0";
        QTest::newRow("spaces") << " 4990.00 "
                                << "4990";
        QTest::newRow("leading zeros") << "0000000000000016"
                                       << "16";
        QTest::newRow("leading zeros, big") << "0000000000040000000"
                                            << "40000000";
        // Fifteen whole digits with two decimals is the widest value accepted; the sixteen-digit
        // row below is rejected.
        QTest::newRow("widest") << "999999999999999.99"
                                << "999999999999999.99";
        QTest::newRow("exponent") << "1e3"
                                  << "1000";
        QTest::newRow("exponent, capital, signed") << "-2.5E+2"
                                                   << "-250";
        QTest::newRow("negative exponent") << "1.5e-2"
                                           << "0.015";
        // A zero mantissa is accepted whatever its exponent, even one far too large for any
        // integer type.
        QTest::newRow("exponent of zero") << "0e999999999999999999999"
                                          << "0";
        // 9.99e14 scales to fifteen whole digits and is kept, while 1e15 (sixteen digits) fails.
        QTest::newRow("exponent to the limit") << "9.99e14"
                                               << "999000000000000";
        // Expected text is "0." followed by 399 zeros and a 1, so 400 decimal places are accepted;
        // 1e-401 needs 401 and fails.
        QTest::newRow("smallest decimal") << "1e-400" << QString("0.") + QString(399, u'0') + "1";
        // Trailing zeros are dropped before any length limit applies, so 500 of them still parse
        // to "1".
        QTest::newRow("trailing zeros past the decimals") << "1." + QString(500, u'0') << "1";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("letters after") << "12ab"
                                       << "";
        QTest::newRow("point alone") << "."
                                     << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
        QTest::newRow("exponent alone") << "e3"
                                        << "";
        QTest::newRow("exponent without digits") << "1e"
                                                 << "";
        // Digits from another script are rejected even though they are Unicode digits; only ASCII
        // 0-9 count.
        QTest::newRow("other digits") << QString::fromUtf8("١٢") << "";
        QTest::newRow("sixteen whole digits") << "1234567890123456"
                                              << "";
        QTest::newRow("exponent past the whole digits") << "1e15"
                                                        << "";
        QTest::newRow("exponent past the decimals") << "1e-401"
                                                    << "";
        // Both exponent rows exceed a 64-bit unsigned range; they must be rejected instead of
        // wrapping to a small exponent that would parse.
        QTest::newRow("exponent that would wrap") << "1e18446744073709551617"
                                                  << "";
        QTest::newRow("negative exponent that would wrap") << "1e-18446744073709551615"
                                                           << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, exact);
        const std::optional<Money> parsed = Money::parse(text);
        // Success must match the expectation exactly: a value where exact is empty, or none where
        // it is set, both fail.
        QCOMPARE(parsed.has_value(), !exact.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->decimalText(), exact);
            // Money::of must give the same value as parse for every text that parse accepts.
            QCOMPARE(Money::of(text), *parsed);
        }
    }

    // What a text's float value gives: the number it begins with, else 0.
    void floatValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        // Unlike parse, Money::of reads the longest leading number and ignores the rest, giving 0
        // when none is found.
        QTest::newRow("letters after") << "12ab"
                                       << "12";
        QTest::newRow("unit after, white space before") << "\t 7.5元"
                                                        << "7.5";
        QTest::newRow("exponent, then letters") << "2.5e1yuan"
                                                << "25";
        // A dangling "e" or "e+" is not consumed, so the mantissa before it is the number read.
        QTest::newRow("exponent without digits") << "1e"
                                                 << "1";
        QTest::newRow("exponent sign without digits") << "-3e+x"
                                                      << "-3";
        QTest::newRow("two points") << "1.2.3"
                                    << "1.2";
        QTest::newRow("space inside") << "1 000"
                                      << "1";
        QTest::newRow("letters") << "abc"
                                 << "0";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("point alone") << ".x"
                                     << "0";
        // The leading number 1e15 has sixteen whole digits, so the read falls back to 0 rather
        // than a clamped value.
        QTest::newRow("past the whole digits, then letters") << "1e15x"
                                                             << "0";
    }
    void floatValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QCOMPARE(Money::of(text).decimalText(), read);
        // Formatting a JSON string goes through the same leading-number read, so "12ab" formats
        // like 12.
        QCOMPARE(Money::format(QJsonValue(text)), Money::of(read).format());
    }

    // Compared as written, never rounded first.
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        // -1, 0 or 1 for a + b compared with c.
        QTest::addColumn<int>("order"); // of a + b against c
        QTest::newRow("4990 + 10 = 5000") << "4990.00"
                                          << "10"
                                          << "5000" << 0;
        QTest::newRow("4990 + 10.01 > 5000") << "4990.00"
                                             << "10.01"
                                             << "5000" << 1;
        QTest::newRow("4990.004 + 10 > 5000") << "4990.004"
                                              << "10"
                                              << "5000" << 1;
        QTest::newRow("4989.995 + 10 < 5000") << "4989.995"
                                              << "10"
                                              << "5000" << -1;
        QTest::newRow("11.995 < 12") << "11.995"
                                     << "0"
                                     << "12.00" << -1;
        QTest::newRow("12.30 < 12.5") << "12.30"
                                      << "0"
                                      << "12.5" << -1;
        // Money adds exactly, so 0.1 + 0.2 equals 0.3, which binary doubles do not give.
        QTest::newRow("0.1 + 0.2 = 0.3") << "0.1"
                                         << "0.2"
                                         << "0.3" << 0;
        QTest::newRow("-0.001 < 0") << "-0.001"
                                    << "0"
                                    << "0" << -1;
        QTest::newRow("-2 > -10") << "-2"
                                  << "0"
                                  << "-10" << 1;
        // The sum has sixteen whole digits and still compares greater, so addition neither clamps
        // nor wraps at the parse limit.
        QTest::newRow("sum past the whole digits") << "999999999999999.99"
                                                   << "0.01"
                                                   << "999999999999999.99" << 1;
        QTest::newRow("1e3 = 1000") << "1e3"
                                    << "0"
                                    << "1000" << 0;
        QTest::newRow("smallest decimal > 0") << "1e-400"
                                              << "0"
                                              << "0" << 1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(int, order);
        const Money sum = Money::of(a) + Money::of(b);
        QCOMPARE(sum < Money::of(c), order < 0);
        QCOMPARE(sum == Money::of(c), order == 0);
        QCOMPARE(sum > Money::of(c), order > 0);
        // Subtracting b back must return a exactly, so + and - lose no digits in any row.
        QCOMPARE(sum - Money::of(b), Money::of(a));
    }

    void format_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        // Display rounds half up to two decimals from the decimal digits: 12.345 becomes 12.35,
        // 12.3456 also 12.35.
        QTest::newRow("text half up") << QJsonValue("12.345") << "12.35";
        QTest::newRow("text cut digits") << QJsonValue("12.3456") << "12.35";
        QTest::newRow("text just under a half") << QJsonValue("4990.004") << "4990.00";
        QTest::newRow("text rounds only for display") << QJsonValue("11.995") << "12.00";
        QTest::newRow("number half up") << QJsonValue(12.345) << "12.35";
        // As doubles, 2.675 and 1.005 are stored just below the half, yet the rows require them to
        // round up as written.
        QTest::newRow("number 2.675") << QJsonValue(2.675) << "2.68";
        QTest::newRow("number 1.005") << QJsonValue(1.005) << "1.01";
        // Halves round away from zero for negatives: -0.125 shows as -0.13.
        QTest::newRow("negative half") << QJsonValue(-0.125) << "-0.13";
        // A negative amount that rounds to zero shows no minus sign.
        QTest::newRow("negative below a half cent") << QJsonValue("-0.004") << "0.00";
        // Rounding carries through every digit: 99.995 becomes 100.00.
        QTest::newRow("carry") << QJsonValue("99.995") << "100.00";
        QTest::newRow("zero") << QJsonValue(0) << "0.00";
        QTest::newRow("integer") << QJsonValue(5000) << "5000.00";
        QTest::newRow("leading zeros") << QJsonValue("0000000000040000000") << "40000000.00";
        QTest::newRow("exponent text") << QJsonValue("1e3") << "1000.00";
        QTest::newRow("exponent number") << QJsonValue(1e-3) << "0.00";
        // A value past fifteen whole digits formats as 0.00, the same as text that is not a number
        // or null.
        QTest::newRow("past the whole digits") << QJsonValue(1e15) << "0.00";
        QTest::newRow("not a number") << QJsonValue("x") << "0.00";
        QTest::newRow("null") << QJsonValue() << "0.00";
    }
    void format()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QCOMPARE(Money::format(value), shown);
    }

    // Bill amounts take the same exact path: no shortcut through the double times 100, which rounds a half cent the
    // wrong way once the amount reaches about 10^8.
    void billAmounts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << QJsonValue("12.5") << "12.50";
        QTest::newRow("leading zeros") << QJsonValue("0000000000040000000") << "40000000.00";
        QTest::newRow("half cent near 10^8") << QJsonValue(134217728.015) << "134217728.02";
        QTest::newRow("half cent near 10^12") << QJsonValue(1000000000000.005) << "1000000000000.01";
        QTest::newRow("exponent") << QJsonValue("1e3") << "1000.00";
    }
    void billAmounts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        // The same value is put under both keys, so balance and rcvAmt must come out alike in each
        // row.
        const AccountDetail bill
            = AccountDetail::fromDictionary(QJsonObject { { "balance", value }, { "rcvAmt", value } });
        QCOMPARE(bill.balance.format(), shown);
        QCOMPARE(bill.rcvAmt.format(), shown);
    }

    void decimalTextTravelsExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("10.01") << "10.01"
                               << "10.01";
        QTest::newRow("10") << "10"
                            << "10";
        QTest::newRow("10.5") << "10.5"
                              << "10.5";
        QTest::newRow("4999.99") << "4999.99"
                                 << "4999.99";
        QTest::newRow("0.07") << "0.07"
                              << "0.07";
    }
    void decimalTextTravelsExactly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        const Money amount = Money::of(typed);
        QCOMPARE(amount.decimalText(), sent);
        const QByteArray json
            = QJsonDocument(QJsonObject { { "money", amount.toDouble() } }).toJson(QJsonDocument::Compact);
        QCOMPARE(json, QByteArray("{\"money\":") + sent.toUtf8() + "}");
    }

    void cutKeepsTwoDecimalsWithoutRounding()
    {
        // Truncation, not rounding: "12.3456" gives "12.34" where format gives "12.35", and
        // shorter texts come back unpadded.
        QCOMPARE(Money::cutToTwoDecimals(QStringLiteral("12.3456")), QStringLiteral("12.34"));
        QCOMPARE(Money::cutToTwoDecimals(QStringLiteral("12.3")), QStringLiteral("12.3"));
        QCOMPARE(Money::cutToTwoDecimals(QStringLiteral("12")), QStringLiteral("12"));
    }

    void paymentResultOutlivesItsPage()
    {
        FakePaymentClient client;
        // The client lives on the stack, so it is set as the shared client here and cleared at the
        // end of the test.
        PaymentClient::setShared(&client);
        // The stale flag persists between calls, so it is reset before each payment to make the
        // later check meaningful.
        AlipayPayment::setBalanceStale(false);
        QStringList posted;
        QObject observer;
        NotificationCenter::defaultCenter()->observe(AlipayPayment::kPayResultNotification, &observer,
            [&posted](const QVariant &object, const QVariantMap &) { posted << object.toString(); });

        int calls = 0;
        auto *page = new QObject;
        // The callback is bound to page; it is destroyed below before the result arrives.
        AlipayPayment::pay(QStringLiteral("order"), page, [&calls](bool) { ++calls; });
        QCOMPARE(client.orders().value(0).scheme, QStringLiteral("quelt"));
        delete page;
        QVERIFY(client.finish(QStringLiteral("9000")));
        // With the page gone the callback is not run, yet the notification ("1") and the stale
        // flag still follow a finish with "9000".
        QCOMPARE(calls, 0);
        QCOMPARE(posted, QStringList { QStringLiteral("1") });
        QVERIFY(AlipayPayment::isBalanceStale());

        AlipayPayment::setBalanceStale(false);
        QObject live;
        bool paid = true;
        // Same flow with a live page, finished with "6001" this time.
        AlipayPayment::pay(QStringLiteral("order"), &live, [&](bool p) {
            paid = p;
            ++calls;
        });
        QVERIFY(client.finish(QStringLiteral("6001")));
        // The callback runs once with false, a "2" notification is posted, and the balance is left
        // marked fresh.
        QCOMPARE(calls, 1);
        QVERIFY(!paid);
        QCOMPARE(posted, (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
        QVERIFY(!AlipayPayment::isBalanceStale());
        // Cleared so no later code reaches the stack client after this function returns.
        PaymentClient::setShared(nullptr);
    }
};

// Creates the application and runs every private slot; the .moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(TestMoney)
#include "tst_money.moc"
