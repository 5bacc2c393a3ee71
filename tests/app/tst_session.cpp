/*
 * Tests the shared session singleton: how setDataWithInfo copies a login reply's JSON into string
 * fields, how setInquiryInfo fills the real-name fields, what setIsLogin(false) clears or keeps,
 * and the text validators. Every test works on the one object from sharedInstance, so state
 * carries over from test to test. init resets only login, balance and consNo, and each test writes
 * the other fields it checks through its own calls. Some keys overwrite a field only when present,
 * while others empty their field whenever they are missing.
 */
#include "app/KvSimpleManager.h"

#include <QJsonObject>
#include <QtTest>

class TestSession : public QObject {
    Q_OBJECT
private:
    // One pointer to the process-wide instance, shared by every test here, which is why init
    // resets it before each one.
    KvSimpleManager *s = KvSimpleManager::sharedInstance();

private Q_SLOTS:
    // Runs before each test; only these three are reset, so any other field starts from whatever
    // the previous test left.
    void init() { s->setIsLogin(false); s->balance.clear(); s->consNo.clear(); }

    void balanceComesFromBalanceIosOnlyWhenBalanceIsPresent()
    {
        s->balance = QStringLiteral("12.50");
        // A reply with balanceIos but no balance leaves the stored balance alone, so 12.50
        // survives.
        s->setDataWithInfo(QJsonObject{{"balanceIos", "99.00"}});
        QCOMPARE(s->balance, QStringLiteral("12.50"));
        // The balance key only decides whether a copy happens: with balanceIos absent the field is
        // emptied, and the value "1" itself is never what ends up stored.
        s->setDataWithInfo(QJsonObject{{"balance", "1"}});
        QCOMPARE(s->balance, QString());
        s->setDataWithInfo(QJsonObject{{"balance", "1"}, {"balanceIos", "30.5"}});
        QCOMPARE(s->balance, QStringLiteral("30.5"));
    }

    void presentKeysKeepOldValuesAlwaysKeysEmpty()
    {
        s->setDataWithInfo(QJsonObject{{"consNo", "C1"}, {"mobile", "13800138000"}, {"consName", "张三"}});
        // A reply holding only organcode keeps consNo and consName because they are absent, yet
        // mobile is emptied. Mobile belongs to the keys that are rewritten on every call.
        s->setDataWithInfo(QJsonObject{{"organcode", "9"}});
        QCOMPARE(s->consNo, QStringLiteral("C1"));
        QCOMPARE(s->consName, QStringLiteral("张三"));
        QVERIFY(s->mobile.isEmpty());
        QCOMPARE(s->organcode, QStringLiteral("9"));
    }

    void numbersBecomeTheirDecimalText()
    {
        // A double 13800000000.0 must come out with no exponent and no decimal part, an int 42 as
        // "42", and JSON null as an empty string rather than the text "null".
        s->setDataWithInfo(QJsonObject{{"mobile", 13800000000.0}, {"consNo", 42}, {"paypwdsucc", QJsonValue::Null}});
        QCOMPARE(s->mobile, QStringLiteral("13800000000"));
        QCOMPARE(s->consNo, QStringLiteral("42"));
        QCOMPARE(s->paypwdsucc, QString());
    }

    // Strings "0" and "1" map to fixed labels and "2" is kept verbatim. A non-numeric "abc" maps
    // like "0", and a JSON number 1 maps like the string "1".
    void consSexAndCollectionTypeMapping_data()
    {
        QTest::addColumn<QJsonValue>("sex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << QJsonValue("0") << "男";
        QTest::newRow("1") << QJsonValue("1") << "女";
        QTest::newRow("2 stays") << QJsonValue("2") << "2";
        QTest::newRow("not a number") << QJsonValue("abc") << "男";
        QTest::newRow("number 1") << QJsonValue(1) << "女";
    }
    void consSexAndCollectionTypeMapping()
    {
        QFETCH(QJsonValue, sex);
        QFETCH(QString, expected);
        s->setDataWithInfo(QJsonObject{{"consSex", sex}});
        QCOMPARE(s->consSex, expected);
    }

    // Codes 1 and 2 map to names whether they arrive as string or number, and an unmapped code
    // such as 7 is kept as its own text.
    void collectionTypeNames()
    {
        s->setDataWithInfo(QJsonObject{{"collectionType", "1"}});
        QCOMPARE(s->collectionType, QStringLiteral("充电点收藏"));
        s->setDataWithInfo(QJsonObject{{"collectionType", 2}});
        QCOMPARE(s->collectionType, QStringLiteral("充电桩收藏"));
        s->setDataWithInfo(QJsonObject{{"collectionType", "7"}});
        QCOMPARE(s->collectionType, QStringLiteral("7"));
    }

    // Logout empties the account fields and the balance but keeps token, the fields set by
    // setInquiryInfo, and chuanzhi.
    void logoutKeepsTokenAndRealNameRecord()
    {
        s->setDataWithInfo(QJsonObject{{"mobile", "13800138000"}, {"consNo", "C"}, {"balance", "x"}, {"balanceIos", "5"}});
        s->token = QStringLiteral("T");
        s->setInquiryInfo(QJsonObject{{"certNo", "110"}, {"contactName", "李四"}});
        s->chuanzhi = QStringLiteral("card");
        s->setIsLogin(true);
        QVERIFY(s->isLogin);
        s->setIsLogin(false);
        QVERIFY(!s->isLogin);
        QCOMPARE(s->mobile, QString());
        QCOMPARE(s->consNo, QString());
        QCOMPARE(s->balance, QString());
        QCOMPARE(s->token, QStringLiteral("T"));
        QCOMPARE(s->certNo, QStringLiteral("110"));
        QCOMPARE(s->contactName, QStringLiteral("李四"));
        QCOMPARE(s->chuanzhi, QStringLiteral("card"));
    }

    // What a logout keeps comes back to the same account only.
    void keptFieldsBelongToTheirAccount_data()
    {
        // Only mobile differs between the two rows, so whether the kept fields return depends on
        // the account's mobile alone.
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same account") << "13800138000" << true;
        QTest::newRow("another account") << "13800138001" << false;
    }
    void keptFieldsBelongToTheirAccount()
    {
        QFETCH(QString, next);
        QFETCH(bool, kept);
        s->setDataWithInfo(QJsonObject { { "mobile", "13800138000" } });
        s->setIsLogin(true);
        s->setInquiryInfo(
            QJsonObject { { "certNo", "110" }, { "contactName", "李四" }, { "imageFront", "http://x/f.png" } });
        s->nameText = QStringLiteral("张三");
        s->addText = QStringLiteral("望京");
        s->chuanzhi = QStringLiteral("card");
        s->setIsLogin(false);
        // Log in again as the same or another mobile. Once that login completes, the kept fields
        // must be back for the same account and empty for a different one.
        s->setDataWithInfo(QJsonObject { { "mobile", next } });
        s->setIsLogin(true);
        QCOMPARE(s->nameText, kept ? QStringLiteral("张三") : QString());
        QCOMPARE(s->addText, kept ? QStringLiteral("望京") : QString());
        QCOMPARE(s->chuanzhi, kept ? QStringLiteral("card") : QString());
        QCOMPARE(s->certNo, kept ? QStringLiteral("110") : QString());
        QCOMPARE(s->contactName, kept ? QStringLiteral("李四") : QString());
        QCOMPARE(s->imageFront, kept ? QStringLiteral("http://x/f.png") : QString());
    }

    void inquiryInfoAlwaysAndWhenPresent()
    {
        s->isRealname = QStringLiteral("1");
        // isRealname is absent from the reply, so its old "1" stays, while verifyStatus is
        // written. The test expects certNo empty, so certNo counts as a key that is written on
        // every call.
        s->setInquiryInfo(QJsonObject{{"verifyStatus", "2"}});
        QCOMPARE(s->isRealname, QStringLiteral("1"));
        QCOMPARE(s->verifyStatus, QStringLiteral("2"));
        QVERIFY(s->certNo.isEmpty());
    }

    // Edge rows: mobile prefix 170 fails while 178 and 1349 pass, and 12 digits fail. Passwords
    // must be 8 to 22 letters or digits. An id has 15 or 18 characters, the 18th may be X in
    // either case. Chinese and number accept empty text, but textfield rejects empty text and
    // spaces. QQ rejects a leading zero and 11 digits, and money rejects a trailing dot.
    void validators_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("mobile 138") << "mobile" << "13812345678" << true;
        QTest::newRow("mobile 178") << "mobile" << "17812345678" << true;
        QTest::newRow("mobile 170") << "mobile" << "17012345678" << false;
        QTest::newRow("mobile 12 digits") << "mobile" << "138123456789" << false;
        QTest::newRow("mobile 1349") << "mobile" << "13491234567" << true;
        QTest::newRow("mobile empty") << "mobile" << "" << false;
        QTest::newRow("password 7") << "password" << "abc1234" << false;
        QTest::newRow("password 8") << "password" << "abc12345" << true;
        QTest::newRow("password 22") << "password" << QString(22, 'a') << true;
        QTest::newRow("password 23") << "password" << QString(23, 'a') << false;
        QTest::newRow("password symbol") << "password" << "abc12345!" << false;
        QTest::newRow("id empty") << "id" << "" << false;
        QTest::newRow("id 15") << "id" << "110101800101123" << true;
        QTest::newRow("id 18 X") << "id" << "11010119800101123X" << true;
        QTest::newRow("id 18 x") << "id" << "11010119800101123x" << true;
        QTest::newRow("id 16") << "id" << "1101011980010112" << false;
        QTest::newRow("chinese") << "chinese" << "张三" << true;
        QTest::newRow("chinese empty") << "chinese" << "" << true;
        QTest::newRow("chinese latin") << "chinese" << "张a" << false;
        QTest::newRow("textfield mixed") << "textfield" << "张_a-1" << true;
        QTest::newRow("textfield empty") << "textfield" << "" << false;
        QTest::newRow("textfield space") << "textfield" << "a b" << false;
        QTest::newRow("email") << "email" << "a.b@example.com" << true;
        QTest::newRow("email no tld") << "email" << "a@b" << false;
        QTest::newRow("qq") << "qq" << "12345" << true;
        QTest::newRow("qq leading zero") << "qq" << "01234" << false;
        QTest::newRow("qq 11") << "qq" << "12345678901" << false;
        QTest::newRow("money") << "money" << "12.5" << true;
        QTest::newRow("money dot end") << "money" << "12." << false;
        QTest::newRow("number empty") << "number" << "" << true;
        QTest::newRow("number letters") << "number" << "12a" << false;
    }
    void validators()
    {
        QFETCH(QString, validator);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        bool got = false;
        // Dispatches on the row's validator name. validateIdentityCard is called as a static; the
        // rest go through the instance. An unknown name would leave got false.
        if (validator == "mobile")
            got = s->validateMobile(text);
        else if (validator == "password")
            got = s->validatePassword(text);
        else if (validator == "id")
            got = KvSimpleManager::validateIdentityCard(text);
        else if (validator == "chinese")
            got = s->validateChinessWord(text);
        else if (validator == "textfield")
            got = s->validateTextField(text);
        else if (validator == "email")
            got = s->validateEmail(text);
        else if (validator == "qq")
            got = s->validateQQ(text);
        else if (validator == "money")
            got = s->validateMoney(text);
        else if (validator == "number")
            got = s->validateNumber(text);
        QCOMPARE(got, ok);
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
