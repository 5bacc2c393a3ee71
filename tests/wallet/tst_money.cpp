#include "foundation/NotificationCenter.h"
#include "services/PaymentClient.h"
#include "support/FakePaymentClient.h"
#include "wallet/AlipayPayment.h"
#include "wallet/Money.h"

#include <QJsonDocument>
#include <QtTest>

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<bool>("valid");
        QTest::newRow("whole") << "10" << qint64(1000) << true;
        QTest::newRow("two decimals") << "10.01" << qint64(1001) << true;
        QTest::newRow("one decimal") << "12.5" << qint64(1250) << true;
        QTest::newRow("trailing point") << "7." << qint64(700) << true;
        QTest::newRow("leading point") << ".5" << qint64(50) << true;
        QTest::newRow("third decimal rounds up") << "12.345" << qint64(1235) << true;
        QTest::newRow("third decimal rounds down") << "12.344" << qint64(1234) << true;
        QTest::newRow("negative rounds away") << "-0.005" << qint64(-1) << true;
        QTest::newRow("spaces") << " 4990.00 " << qint64(499000) << true;
        QTest::newRow("empty") << "" << qint64(0) << false;
        QTest::newRow("letters") << "abc" << qint64(0) << false;
        QTest::newRow("point alone") << "." << qint64(0) << false;
        QTest::newRow("two points") << "1.2.3" << qint64(0) << false;
        QTest::newRow("too long") << "1234567890123456" << qint64(0) << false;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        QFETCH(bool, valid);
        const auto parsed = Money::parse(text);
        QCOMPARE(parsed.has_value(), valid);
        QCOMPARE(Money::centsOf(text), cents);
    }

    void ceilingIsExact()
    {
        const Money::Cents ceiling = 500000;
        const Money::Cents balance = Money::centsOf(QStringLiteral("4990.00"));
        QVERIFY(Money::compare(Money::add(balance, Money::centsOf(QStringLiteral("10"))), ceiling) <= 0);
        QVERIFY(Money::compare(Money::add(balance, Money::centsOf(QStringLiteral("10.01"))), ceiling) > 0);
        // In binary floating point 0.1 + 0.2 is not 0.3; in cents it is.
        QCOMPARE(Money::add(Money::centsOf(QStringLiteral("0.1")), Money::centsOf(QStringLiteral("0.2"))),
            Money::centsOf(QStringLiteral("0.3")));
    }

    void format_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text half up") << QJsonValue("12.345") << "12.35";
        QTest::newRow("text cut digits") << QJsonValue("12.3456") << "12.35";
        QTest::newRow("number half up") << QJsonValue(12.345) << "12.35";
        QTest::newRow("number 2.675") << QJsonValue(2.675) << "2.68";
        QTest::newRow("number 1.005") << QJsonValue(1.005) << "1.01";
        QTest::newRow("negative half") << QJsonValue(-0.125) << "-0.13";
        QTest::newRow("zero") << QJsonValue(0) << "0.00";
        QTest::newRow("integer") << QJsonValue(5000) << "5000.00";
        QTest::newRow("not a number") << QJsonValue("x") << "0.00";
        QTest::newRow("null") << QJsonValue() << "0.00";
    }
    void format()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QCOMPARE(Money::format(value), shown);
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
        const Money::Cents cents = Money::centsOf(typed);
        QCOMPARE(Money::decimalText(cents), sent);
        const QByteArray json
            = QJsonDocument(QJsonObject { { "money", Money::toDouble(cents) } }).toJson(QJsonDocument::Compact);
        QCOMPARE(json, QByteArray("{\"money\":") + sent.toUtf8() + "}");
    }

    void cutKeepsTwoDecimalsWithoutRounding()
    {
        QCOMPARE(Money::cutToTwoDecimals(QStringLiteral("12.3456")), QStringLiteral("12.34"));
        QCOMPARE(Money::cutToTwoDecimals(QStringLiteral("12.3")), QStringLiteral("12.3"));
        QCOMPARE(Money::cutToTwoDecimals(QStringLiteral("12")), QStringLiteral("12"));
    }

    void paymentResultOutlivesItsPage()
    {
        FakePaymentClient client;
        PaymentClient::setShared(&client);
        AlipayPayment::setBalanceStale(false);
        QStringList posted;
        QObject observer;
        NotificationCenter::defaultCenter()->observe(AlipayPayment::kPayResultNotification, &observer,
            [&posted](const QVariant &object, const QVariantMap &) { posted << object.toString(); });

        int calls = 0;
        auto *page = new QObject;
        AlipayPayment::pay(QStringLiteral("order"), page, [&calls](bool) { ++calls; });
        QCOMPARE(client.orders().value(0).scheme, QStringLiteral("quelt"));
        delete page;
        QVERIFY(client.finish(QStringLiteral("9000")));
        QCOMPARE(calls, 0);
        QCOMPARE(posted, QStringList { QStringLiteral("1") });
        QVERIFY(AlipayPayment::isBalanceStale());

        AlipayPayment::setBalanceStale(false);
        QObject live;
        bool paid = true;
        AlipayPayment::pay(QStringLiteral("order"), &live, [&](bool p) {
            paid = p;
            ++calls;
        });
        QVERIFY(client.finish(QStringLiteral("6001")));
        QCOMPARE(calls, 1);
        QVERIFY(!paid);
        QCOMPARE(posted, (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
        QVERIFY(!AlipayPayment::isBalanceStale());
        PaymentClient::setShared(nullptr);
    }
};

QTEST_MAIN(TestMoney)
#include "tst_money.moc"
