/*
 * Drives the charging-card screens of a freshly launched app whose session is logged in, verified
 * and has a pay password. openCards queues one reply for queryBindingCardInfo, taps through to the
 * card list and waits for that single request. The details page asks the same method for the
 * card's transactions, so the next reply is queued or set as default before the tap that triggers
 * it. Tests check the requests the fake records, including how card number and password are
 * escaped into the target, and how alerts, the navigation stack and the tab bar respond. Session
 * flags can be changed after a page opens to reach the binding refusals.
 */
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TextField.h"

#include <QLabel>
#include <QtTest>

// Charging cards: the list, a card's details, binding and unbinding.
class TestCards : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }
    // The session singleton the app reads. Tests change its fields directly.
    KvSimpleManager *session() { return KvSimpleManager::sharedInstance(); }

    static QJsonObject card(const QString &number, double balance)
    {
        return QJsonObject { { "cardNo", number }, { "balance", balance }, { "cardStatus", "正常" },
            { "operTime", "2026-11-02 09:30:00" }, { "cardAddr", "望京" } };
    }
    void openCards(const BackendFake::Reply &reply)
    {
        // A queued reply answers a single request, the list's first.
        backend().enqueue("queryBindingCardInfo", reply);
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的充电卡"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的充电卡"));
        QVERIFY(backend().waitForRequests(int(backend().requests().size())));
        // Exactly one list request is expected, so opening the page must not ask twice.
        QVERIFY(d().waitFor([&] { return backend().requestsFor("queryBindingCardInfo").size() == 1; }));
        d().advance(100);
    }
    // The unbinding page of the card "8860000112345678", through its details.
    void openUnbinding()
    {
        openCards(BackendFake::ok(QJsonArray { card("8860000112345678", 12.5) }));
        QVERIFY(d().waitFor([&] { return d().isVisible("8860000112345678"); }));
        // From here on, any reload of the list gets an empty list instead of the queued card.
        backend().setDefault("queryBindingCardInfo", BackendFake::ok(QJsonArray()));
        QVERIFY(d().tap("8860000112345678"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电卡详情"));
        QVERIFY(d().tap("解除绑定"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("解绑充电卡"));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->launch();
        h->relaunch();
        session()->setIsLogin(true);
        session()->mobile = QStringLiteral("13800138000");
        // Both flags set to "1" let binding through. bindingGate clears one of them at a time.
        session()->isRealname = QStringLiteral("1");
        session()->paypwdsucc = QStringLiteral("1");
    }
    void cleanup() { h.reset(); }

    void listShowsWhatTheFirstPageHolds()
    {
        openCards(BackendFake::ok(QJsonArray { card("1111", 12.5), card("2222", 0.125) }));
        QVERIFY(d().waitFor([&] { return d().isVisible("12.50元"); }));
        // Balances are shown with two decimals, so 0.125 appears as 0.13.
        QVERIFY(d().isVisible("0.13元"));
        const auto sent = backend().requestsFor("queryBindingCardInfo").first().json;
        // Every value is sent as a string. cardNo is empty for the full list, and the page size is
        // "5".
        QCOMPARE(sent,
            (QJsonObject { { "mobile", "13800138000" }, { "cardNo", "" }, { "pageSize", "5" }, { "page", "1" } }));
        QVERIFY(!d().isVisible("点击重试"));
    }

    void refusedListShowsTheRetryState()
    {
        // A "result" of "0" is a refusal, which shows the retry state.
        openCards(BackendFake::json(QJsonObject { { "result", "0" }, { "message", "无" } }));
        QVERIFY(d().waitFor([&] { return d().isVisible("点击重试"); }));
        QVERIFY(d().tap("点击重试"));
        QCOMPARE(d().alert()->title, QStringLiteral("提示"));
        QCOMPARE(d().alert()->message, QStringLiteral("您还没有添加卡"));
        QCOMPARE(d().alert()->buttons, (QStringList { QStringLiteral("取消"), QStringLiteral("返回") }));
        // Tapping retry shows the alert instead of asking the backend again.
        QCOMPARE(backend().requestsFor("queryBindingCardInfo").size(), 1);
        QVERIFY(d().tapAlertButton("返回"));
        d().advance(500);
        // 返回 leaves the card list and returns to the root page.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
    }

    void emptyListIsNotAnError()
    {
        // An empty array is a successful answer, not a refusal.
        openCards(BackendFake::ok(QJsonArray()));
        d().advance(100);
        QVERIFY(!d().isVisible("点击重试"));
    }

    void detailsAskForTheCardsTransactions()
    {
        openCards(BackendFake::ok(QJsonArray { card("8860000112345678", 12.5) }));
        QVERIFY(d().waitFor([&] { return d().isVisible("8860000112345678"); }));
        // Queued before the tap, so the details page's transaction request gets these two rows.
        backend().enqueue("queryBindingCardInfo",
            BackendFake::ok(QJsonArray {
                QJsonObject { { "tradeSn", "S1" }, { "measureModel", "02" }, { "tradMoney", "3.5" }, { "alnum", "8" } },
                QJsonObject { { "tradeSn", "S2" }, { "measureModel", "01" } } }));
        QVERIFY(d().tap("8860000112345678"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电卡详情"));
        // The card number is stored in the session for the details page.
        QCOMPARE(session()->chuanzhi, QStringLiteral("8860000112345678"));
        QVERIFY(d().isVisible("12.50元"));
        // measureModel "02" reads as 直流桩 and "01" as 交流桩. tradMoney is shown as sent ("3.5元"),
        // unlike the two-decimal balances.
        QVERIFY(d().waitFor([&] { return d().isVisible("直流桩"); }));
        QVERIFY(d().isVisible("交流桩"));
        QVERIFY(d().isVisible("3.5元"));
        const auto request = backend().requestsFor("queryBindingCardInfo").last();
        // Quotes, braces, spaces and line breaks travel escaped; the query has its two members only.
        QVERIFY(request.target.contains("methodName=queryBindingCardInfo&jsonString=%7B%0A%20%20%22"));
        QCOMPARE(request.params.keys(), (QStringList { "jsonString", "methodName" }));
        QCOMPARE(request.json.value("cardNo"), QJsonValue("8860000112345678"));
        QCOMPARE(request.json.value("pageSize"), QJsonValue("5"));
    }

    void cardNumberIsGroupedAndSentBare()
    {
        openCards(BackendFake::ok(QJsonArray()));
        QVERIFY(d().tap("top_btn_ic_add"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("新增充电卡"));
        auto *bind = qobject_cast<Button *>(d().find("ClickBinDing"));
        // Binding stays disabled until both the number and the password are filled in.
        QVERIFY(!bind->isEnabled());
        QVERIFY(d().type("CardsNumber", "12345"));
        QCOMPARE(qobject_cast<TextField *>(d().find("CardsNumber"))->text(), QStringLiteral("12345"));
        QVERIFY(d().type("CardsNumber", "67890123456"));
        // Sixteen digits are shown in dash-separated groups of four.
        QCOMPARE(qobject_cast<TextField *>(d().find("CardsNumber"))->text(), QStringLiteral("1234-5678-9012-3456"));
        QVERIFY(!bind->isEnabled());
        QVERIFY(d().type("CardsPassWord", "1"));
        QVERIFY(bind->isEnabled());
        QVERIFY(qobject_cast<TextField *>(d().find("CardsPassWord"))->isSecureTextEntry());
        backend().enqueue("userChargeBinding", BackendFake::ok({}));
        QVERIFY(d().tap("ClickBinDing"));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->message, QStringLiteral("充电卡绑定成功"));
        const auto sent = backend().requestsFor("userChargeBinding").first().json;
        // The dashes are stripped, and the bare digits are sent.
        QCOMPARE(sent.value("cardNo"), QJsonValue("1234567890123456"));
        QCOMPARE(sent.value("cardPwd"), QJsonValue("1"));
        QVERIFY(d().tapAlertButton("返回"));
        d().advance(500);
        // Tapping 返回 after a successful binding pops back to the card list.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
    }

    // An undo that brings a dash back leaves the number pad's rule in force: what is typed next is judged as before,
    // and the binding sends digits only.
    void undoingADeletedDashKeepsTheNumberDigitsOnly()
    {
        openCards(BackendFake::ok(QJsonArray()));
        QVERIFY(d().tap("top_btn_ic_add"));
        auto *number = qobject_cast<TextField *>(d().find("CardsNumber"));
        QVERIFY(d().type("CardsNumber", "123456"));
        QCOMPARE(number->text(), QStringLiteral("1234-56"));
        // Two steps left from the end of "1234-56" put the cursor just after the dash, so
        // Backspace removes it.
        d().pressKey(Qt::Key_Left);
        d().pressKey(Qt::Key_Left);
        d().pressKey(Qt::Key_Backspace);
        QCOMPARE(number->text(), QStringLiteral("123456"));
        d().pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(number->text(), QStringLiteral("1234-56"));
        d().pressKey(Qt::Key_End);
        // Of the emoji, the letter and the digit, only the digit is accepted.
        QVERIFY(d().typeHere(QStringLiteral("😀a7")));
        QCOMPARE(number->text(), QStringLiteral("1234-567"));

        QVERIFY(d().type("CardsPassWord", "1"));
        backend().enqueue("userChargeBinding", BackendFake::ok({}));
        QVERIFY(d().tap("ClickBinDing"));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return backend().requestsFor("userChargeBinding").size() == 1; }));
        // The restored dash is not sent, only the digits.
        QCOMPARE(backend().requestsFor("userChargeBinding").first().json.value("cardNo"), QJsonValue("1234567"));
    }

    void bindingGate_data()
    {
        QTest::addColumn<QString>("isRealname");
        QTest::addColumn<QString>("paypwdsucc");
        QTest::addColumn<QString>("toast");
        QTest::newRow("under review") << "0"
                                      << "1"
                                      << "请先进行实名认证";
        QTest::newRow("no pay password") << "1"
                                         << "0"
                                         << "您还没有设置过支付密码";
    }
    void bindingGate()
    {
        QFETCH(QString, isRealname);
        QFETCH(QString, paypwdsucc);
        QFETCH(QString, toast);
        openCards(BackendFake::ok(QJsonArray()));
        QVERIFY(d().tap("top_btn_ic_add"));
        // Set after the page opens, so the flags are checked at tap time.
        session()->isRealname = isRealname;
        session()->paypwdsucc = paypwdsucc;
        QVERIFY(d().type("CardsNumber", "1234"));
        QVERIFY(d().type("CardsPassWord", "1"));
        QVERIFY(d().tap("ClickBinDing"));
        d().advance(200);
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().navigationTitle(), QStringLiteral("新增充电卡"));
        // A refused binding stays on the page and sends nothing.
        QCOMPARE(backend().requestsFor("userChargeBinding").size(), 0);
    }

    void unbindingEscapesThePasswordTwice_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("inTarget");
        QTest::addColumn<QString>("decodedOnce");
        // Once escaped into the JSON value and again with the whole jsonString. A space becomes
        // %20, then its % becomes %25, giving %2520.
        QTest::newRow("space") << "a b" << QByteArray("a%2520b") << "a%20b";
        QTest::newRow("ampersand and friends")
            << "x&y=1+#?" << QByteArray("x%2526y%253D1%252B%2523%253F") << "x%26y%3D1%2B%23%3F";
        // An empty password is still sent, as an empty cardPwd.
        QTest::newRow("empty") << "" << QByteArray("%22cardPwd%22%20:%20%22%22") << "";
    }
    void unbindingEscapesThePasswordTwice()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, inTarget);
        QFETCH(QString, decodedOnce);
        openUnbinding();
        QCOMPARE(qobject_cast<QLabel *>(d().find("ChuanCards"))->text(), QStringLiteral("8860000112345678"));
        QVERIFY(qobject_cast<TextField *>(d().find("CardsPassword"))->isSecureTextEntry());
        // Typing is skipped for the empty row.
        if (!password.isEmpty())
            QVERIFY(d().type("CardsPassword", password));
        // A "result" of "0" must produce the failure alert.
        backend().enqueue("removeBindingCard", BackendFake::json(QJsonObject { { "result", "0" } }));
        QVERIFY(d().tap("Removed"));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->title, QStringLiteral("解绑失败"));
        QCOMPARE(d().alert()->message, QStringLiteral("卡号或密码错误"));
        const auto request = backend().requestsFor("removeBindingCard").first();
        QVERIFY2(request.target.contains(inTarget), request.target.constData());
        QCOMPARE(request.params.keys(), (QStringList { "jsonString", "methodName" }));
        QCOMPARE(request.json.value("cardPwd"), QJsonValue(decodedOnce));
        QCOMPARE(request.json.value("cardNo"), QJsonValue("8860000112345678"));
    }

    // Each page sets the tab bar as it comes and goes: the list shows it, the details hide it and leave it
    // to the next page, the unbinding page shows it again.
    void tabBarFollowsEachPage()
    {
        // Counts as shown only when the controller has not hidden the bar and the bar widget is
        // visible.
        auto barShown = [&] {
            TabBarController *tabs = d().topScreen()->tabBarController();
            return !tabs->isTabBarHidden() && tabs->tabBar()->isVisible();
        };
        openUnbinding();
        QVERIFY(barShown());
        QVERIFY(d().isVisible("我的"));
        // The back button is found by its image name.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电卡详情"));
        QVERIFY(!barShown());
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的充电卡"));
        QVERIFY(barShown());
        QVERIFY(d().tap("8860000112345678"));
        QVERIFY(!barShown());
        QVERIFY(d().tap("解除绑定"));
        QVERIFY(d().type("CardsPassword", "123456"));
        // The numeric result 1 counts as success, the same as in unbindingSuccessReturnsToTheRoot.
        backend().enqueue("removeBindingCard", BackendFake::json(QJsonObject { { "result", 1 } }));
        QVERIFY(d().tap("Removed"));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QVERIFY(d().tapAlertButton("返回"));
        d().advance(500);
        // Success leaves only the root on the stack.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
        QVERIFY(barShown());
    }

    void unbindingSuccessReturnsToTheRoot()
    {
        openUnbinding();
        QVERIFY(d().type("CardsPassword", "123456"));
        backend().enqueue("removeBindingCard", BackendFake::json(QJsonObject { { "result", 1 } }));
        QVERIFY(d().tap("Removed"));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        // A successful unbinding shows the success title before returning.
        QCOMPARE(d().alert()->title, QStringLiteral("解绑成功"));
        QVERIFY(d().tapAlertButton("返回"));
        d().advance(500);
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
    }
};

QTEST_MAIN(TestCards)
#include "tst_cards.moc"
