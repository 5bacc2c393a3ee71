/*
 * Drives the wallet page through an AppHarness, a scripted BackendFake and a Driver that taps,
 * types, presses keys and moves a clock, and checks the amount field's filtering of typed and
 * pasted input, the recharge ceiling, the verification and pay-password gate, the order request
 * and the handling of payment results. Each test gets a fresh harness from init, logged in by
 * writing straight into the shared KvSimpleManager, and loses it in cleanup. Replies are queued
 * under a method name before the tap that sends that request. Pay-result notifications are caught
 * by one observer registered in initTestCase and collected in payResults, which init empties.
 */
#include "app/AppConfig.h"
#include "app/KvSimpleManager.h"
#include "foundation/Money.h"
#include "foundation/NotificationCenter.h"
#include "support/AppHarness.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TextField.h"
#include "wallet/AlipayPayment.h"

#include <QClipboard>
#include <QLabel>
#include <QtTest>

// The wallet page: amounts, the ceiling, the gate, the order and the payment results.
class TestWallet : public QObject {
    Q_OBJECT
private:
    // Rebuilt in every init and dropped in cleanup, so no page, reply queue or request log carries
    // over from one test to the next.
    std::unique_ptr<AppHarness> h;
    // Objects of every pay-result notification, as strings; the observer outlives single tests, so
    // init clears this list.
    QStringList payResults;
    // Serves only as the context object the notification observation is attached to; it lives as
    // long as the test object.
    QObject observer;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }

    // Sets the shared account state without going through a login screen. isRealname and
    // paypwdsucc of "1" pass the gate (gate_data shows the values that stop it), and the balance
    // is stored exactly as given, which tests later compare unformatted.
    void login(const QString &balance = QStringLiteral("100.00"))
    {
        KvSimpleManager *s = KvSimpleManager::sharedInstance();
        s->setIsLogin(true);
        s->mobile = QStringLiteral("13800138000");
        s->consNo = QStringLiteral("9000138000");
        s->isRealname = QStringLiteral("1");
        s->paypwdsucc = QStringLiteral("1");
        s->balance = balance;
    }
    // The mine tab's wallet row, then the balance reply.
    void openWallet(const QString &replyBalance)
    {
        // Queued before the taps so the reply is already waiting when opening the page sends the
        // query.
        backend().enqueue(
            "queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", replyBalance } }));
        // Counting earlier queries lets the wait below see this visit's query, even when the page
        // was already opened once in the same test.
        const int before = int(backend().requestsFor("queryDefaultOrderBalanceInfo").size());
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的钱包"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的钱包"));
        QVERIFY(d().waitFor([&] { return backend().requestsFor("queryDefaultOrderBalanceInfo").size() > before; }));
        // Waits for the HUD to go and for the label to show the reply as Money::format renders it,
        // so later reads see the reply and not the stored balance.
        QVERIFY(d().waitFor([&] { return !hudShown() && balanceText() == Money::format(replyBalance); }));
    }
    // True while any ProgressHud under the window is visible; tests wait for this to turn false
    // before reading what a request left on screen.
    bool hudShown()
    {
        const auto huds = d().window()->findChildren<ProgressHud *>();
        return std::any_of(huds.begin(), huds.end(), [](ProgressHud *hud) { return hud->isVisible(); });
    }
    // Both helpers cast without a null check, so they require the named widget on the current
    // page.
    QString balanceText() { return qobject_cast<QLabel *>(d().find("balanceLabel"))->text(); }
    QString amountText() { return qobject_cast<TextField *>(d().find("amountField"))->text(); }
    // Ctrl+V into the field that has the focus.
    void paste(const QString &text)
    {
        // Goes through the system clipboard and a Ctrl+V press, so the field's paste path is
        // exercised rather than its per-key typing path.
        QGuiApplication::clipboard()->setText(text);
        d().pressKey(Qt::Key_V, Qt::ControlModifier);
    }
    void confirm()
    {
        QVERIFY(d().tap("确认充值"));
        // Moves the driver clock on after the tap, the step every test takes before looking for
        // the request or toast the press causes.
        d().advance(200);
    }
    void chooseAlipayAndType(const QString &amount)
    {
        QVERIFY(d().tap("支付宝支付"));
        QVERIFY(d().type("amountField", amount));
    }
    // Confirms, answers the token and waits for the order.
    void payThroughAlipay(const QString &amount)
    {
        // The token arrives as the number 42 inside a one-element array;
        // orderTravelsWithExactAmount expects it back as the string "42".
        backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", 42 } } }));
        // This order string must reach payment().orders() unchanged, as
        // orderTravelsWithExactAmount checks.
        backend().enqueue("getAcountRechargeOrders",
            BackendFake::ok(QJsonObject { { "alipayorderinfo", "partner=\"1\"&total_fee=\"10.01\"" } }));
        chooseAlipayAndType(amount);
        confirm();
        // One pending order on the payment client means the order reply was handed on.
        QVERIFY(d().waitFor([&] { return h->payment().pendingCount() == 1; }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered once for the whole run; each notification's object is appended as a string,
        // which paymentResult expects to be "1" when paid and "2" otherwise.
        NotificationCenter::defaultCenter()->observe(AlipayPayment::kPayResultNotification, &observer,
            [this](const QVariant &object, const QVariantMap &) { payResults << object.toString(); });
    }
    void init()
    {
        payResults.clear();
        // The stale flag is static, so resultAfterThePageClosedIsShownNextTime would otherwise
        // leave it set for the next test.
        AlipayPayment::setBalanceStale(false);
        h = std::make_unique<AppHarness>();
        h->launch();
        h->relaunch();
        // Written after the relaunch, the same order balanceIsCutThenRounded follows for its
        // second launch.
        login();
    }
    void cleanup() { h.reset(); }

    // Worked rows: "12.345" keeps two decimals, giving "12.34"; ".5" drops a point with no digit
    // before it, giving "5"; in "1.2.3" the second point is dropped, giving "1.23"; "1a2" loses
    // the letter; at most seven characters stay, so in "1234567.5" the point and the 5 would be
    // the eighth and later characters and are both dropped.
    void amountInputRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two decimals at most") << "12.345"
                                              << "12.34";
        QTest::newRow("leading point refused") << ".5"
                                               << "5";
        QTest::newRow("second point refused") << "1.2.3"
                                              << "1.23";
        QTest::newRow("letters refused") << "1a2"
                                         << "12";
        QTest::newRow("cut to seven") << "123456789"
                                      << "1234567";
        QTest::newRow("point past seven") << "1234567.5"
                                          << "1234567";
    }
    // Types the whole row with a zero balance and compares the field text only; the ceiling plays
    // no part until confirm.
    void amountInputRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openWallet("0.00");
        QVERIFY(d().type("amountField", typed));
        QCOMPARE(amountText(), shown);
    }

    // A paste goes in as its characters would, typed one after another, or not at all.
    void pasteGoesInAsTypingWould_data()
    {
        // taken says whether the paste goes in at all; when it does the field must equal what
        // typing the same characters gives. Example: "1" then ".5" types to "1.5" and the paste is
        // taken; "1234567" with "98" pasted in front is refused and stays "1234567".
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("atFront");
        QTest::newRow("second point") << "6"
                                      << "1.2.3" << false << false;
        QTest::newRow("third decimal") << "1"
                                       << "0.999" << false << false;
        QTest::newRow("letters") << ""
                                 << "12ab" << false << false;
        QTest::newRow("leading point") << ""
                                       << ".5" << false << false;
        QTest::newRow("point after a digit") << "1"
                                             << ".5" << true << false;
        QTest::newRow("two decimals") << ""
                                      << "100.00" << true << false;
        QTest::newRow("past seven characters") << "12345"
                                               << "678.9" << true << false;
        // With "5" in the field and the caret moved to the front, "1." goes in ahead of it, giving
        // "1.5" both typed and pasted.
        QTest::newRow("point before the digits") << "5"
                                                 << "1." << true << true;
        QTest::newRow("in front of a full field") << "1234567"
                                                  << "98" << false << true;
    }
    // First learns the expected text by typing the paste with typeHere, then clears, retypes
    // before, repeats the caret move and pastes, so both paths start from the same field and
    // caret.
    void pasteGoesInAsTypingWould()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(bool, taken);
        QFETCH(bool, atFront);
        openWallet("0.00");
        QVERIFY(d().type("amountField", before));
        // Home puts the caret before the existing text, which the atFront rows need.
        if (atFront)
            d().pressKey(Qt::Key_Home);
        QVERIFY(d().typeHere(pasted));
        const QString typed = amountText();
        QVERIFY(d().clear("amountField"));
        QVERIFY(d().type("amountField", before));
        if (atFront)
            d().pressKey(Qt::Key_Home);
        paste(pasted);
        QCOMPARE(amountText(), taken ? typed : before);
    }

    // The backend bills the money it is sent to the fen, and that is what the payment sheet asks.
    void paymentSheetAsksWhatTheFieldShows_data()
    {
        // Each row pastes into a field that already holds before; the outcome of the paste is not
        // fixed here, only that the fee matches the field afterwards.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("second point") << "6"
                                      << "1.2.3";
        QTest::newRow("third decimal") << "1"
                                       << "0.999";
        QTest::newRow("two decimals") << "6"
                                      << "9.99";
    }
    void paymentSheetAsksWhatTheFieldShows()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        openWallet("0.00");
        // Answers order requests on the app-info path from the money the request carries, cut to
        // two decimals, so the fee reflects what was sent rather than a fixed reply; money 9.99
        // gives total_fee="9.99".
        backend().route(QUrl(AppConfig::kAppInfoURL()).path().toUtf8(), [](const BackendFake::RecordedRequest &r) {
            const QString fen = Money::cutToTwoDecimals(Money::of(r.json.value("money")).decimalText());
            return BackendFake::ok(QJsonObject { { "alipayorderinfo", QStringLiteral("total_fee=\"%1\"").arg(fen) } });
        });
        backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", 42 } } }));
        QVERIFY(d().tap("支付宝支付"));
        QVERIFY(d().type("amountField", before));
        paste(pasted);
        confirm();
        QVERIFY(d().waitFor([&] { return h->payment().pendingCount() == 1; }));
        // The text between the first two double quotes, which is the total_fee value because the
        // routed order string holds only that field.
        const QString fee = h->payment().orders().first().orderString.section(u'"', 1, 1);
        const QString shown = amountText();
        // The shown text must parse as money, and fee and field must parse to the same amount; a
        // failure prints both.
        QVERIFY2(Money::parse(shown) && Money::parse(fee) == Money::parse(shown), qPrintable(fee + " for " + shown));
    }

    // The balance plus the amount may not pass 5000.00, and the amount may not be zero or empty.
    // 4990 + 10 = 5000.00 passes, 4990 + 10.01 = 5000.01 fails, 4990.99 + 9.01 = 5000.00 passes.
    // With 4990.004 the third decimal of the balance still counts: 5000.004 is past the ceiling.
    void ceiling_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("passes");
        QTest::newRow("4990 + 10") << "4990.00"
                                   << "10" << true;
        QTest::newRow("4990 + 10.01") << "4990.00"
                                      << "10.01" << false;
        QTest::newRow("4990.99 + 9.01") << "4990.99"
                                        << "9.01" << true;
        QTest::newRow("4990.004 + 10") << "4990.004"
                                       << "10" << false;
        QTest::newRow("0 + 5000") << "0"
                                  << "5000" << true;
        QTest::newRow("0 + 5000.01") << "0"
                                     << "5000.01" << false;
        QTest::newRow("zero") << "0"
                              << "0" << false;
        QTest::newRow("empty") << "0"
                               << "" << false;
    }
    void ceiling()
    {
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(bool, passes);
        openWallet(balance);
        // An empty row skips typing, so confirm runs on an untouched field.
        if (!amount.isEmpty())
            QVERIFY(d().type("amountField", amount));
        confirm();
        if (passes) {
            // A passing amount is shown by the token request going out, the first request confirm
            // sends.
            QVERIFY(d().waitFor([&] { return backend().requestsFor("getTokenStr").size() == 1; }));
            QVERIFY(d().toast() != QStringLiteral("总的账户余额不能大于5000且输入金额不能为0"));
        } else {
            QCOMPARE(d().toast(), QStringLiteral("总的账户余额不能大于5000且输入金额不能为0"));
            // Lets any delayed request go out before checking that no token was asked for.
            d().advance(100);
            QCOMPARE(backend().requestsFor("getTokenStr").size(), 0);
        }
    }

    // At 4990.00 the hint gives the 5000.00 ceiling and 10.00 of room, yet the 20 preset still
    // fills the field with 20; the limit is applied at confirm, not here.
    void hintShowsWhatMayStillBeAdded()
    {
        openWallet("4990.00");
        QVERIFY(d().tap("20"));
        QCOMPARE(qobject_cast<QLabel *>(d().find("hintLabel"))->text(),
            QStringLiteral("最多可充值5000.00元,您本次可最多充值10.00元"));
        QCOMPARE(amountText(), QStringLiteral("20"));
    }

    // A stored 12.3456 is shown cut to 12.34, while a replied 12.345 is shown rounded to 12.35 and
    // kept in the shared manager unformatted.
    void balanceIsCutThenRounded()
    {
        login("12.3456");
        BackendFake::Reply waiting;
        // A reply that never comes keeps the label on the stored balance, so the cut is seen
        // before any reply can replace it.
        waiting.never = true;
        backend().enqueue("queryDefaultOrderBalanceInfo", waiting);
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的钱包"));
        QCOMPARE(balanceText(), QStringLiteral("12.34"));
        // The unanswered query must have reached the server, or the next launch's query would take its reply.
        QVERIFY(d().waitFor([&] { return !backend().requestsFor("queryDefaultOrderBalanceInfo").isEmpty(); }));
        // The second launch is logged in with the default balance, which openWallet's reply then
        // replaces.
        h->relaunch();
        login();
        openWallet("12.345");
        QCOMPARE(balanceText(), QStringLiteral("12.35"));
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, QStringLiteral("12.345"));
    }

    // A reply with result "0" and no balance leaves the stored "250.5", shown as 250.50.
    void replyWithoutABalanceKeepsTheKnownOne()
    {
        login("250.5");
        backend().enqueue("queryDefaultOrderBalanceInfo",
            BackendFake::json(QJsonObject { { "result", "0" }, { "message", "失败" } }));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的钱包"));
        QVERIFY(d().waitFor([&] { return backend().requestsFor("queryDefaultOrderBalanceInfo").size() == 1; }));
        QVERIFY(d().waitFor([&] { return !hudShown(); }));
        QCOMPARE(balanceText(), QStringLiteral("250.50"));
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, QStringLiteral("250.5"));
    }

    // A balance reply that names no amount one could count says nothing about the money.
    void balanceThatIsNoAmountKeepsTheKnownOne_data()
    {
        // Rows: an empty string, letters, "1e309", which is past the range of a double, and JSON
        // null.
        QTest::addColumn<QJsonValue>("balance");
        QTest::newRow("empty") << QJsonValue("");
        QTest::newRow("letters") << QJsonValue("abc");
        QTest::newRow("past any amount") << QJsonValue("1e309");
        QTest::newRow("null") << QJsonValue();
    }
    void balanceThatIsNoAmountKeepsTheKnownOne()
    {
        QFETCH(QJsonValue, balance);
        login("250.5");
        backend().enqueue("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", balance } }));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的钱包"));
        QVERIFY(d().waitFor([&] { return backend().requestsFor("queryDefaultOrderBalanceInfo").size() == 1; }));
        QVERIFY(d().waitFor([&] { return !hudShown(); }));
        // Gives any late update time to reach the label before it is compared.
        d().advance(100);
        QCOMPARE(balanceText(), QStringLiteral("250.50"));
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, QStringLiteral("250.5"));
    }

    // An order the backend refused, or one it gave no order string for, opens no payment sheet; the alert says why.
    void refusedOrderStartsNoPayment_data()
    {
        // result "0" as a string or 0 as a number both count as a refusal even with an order
        // string present; the alert shows the reply's message, or the fallback text when there is
        // none. A result of "1" with the order string missing or empty also gets the fallback.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused, with its reason") << QJsonObject { { "result", "0" }, { "message", "超出充值限额" },
            { "data", QJsonObject { { "alipayorderinfo", "partner=\"1\"" } } } }
                                                  << "超出充值限额";
        QTest::newRow("refused, no reason")
            << QJsonObject { { "result", 0 }, { "data", QJsonObject { { "alipayorderinfo", "partner=\"1\"" } } } }
            << "支付失败";
        QTest::newRow("no order string") << QJsonObject { { "result", "1" }, { "message", "成功" },
            { "data", QJsonObject {} } } << "支付失败";
        QTest::newRow("empty order string")
            << QJsonObject { { "result", "1" }, { "data", QJsonObject { { "alipayorderinfo", "" } } } } << "支付失败";
    }
    void refusedOrderStartsNoPayment()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        openWallet("100.00");
        backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", 42 } } }));
        backend().enqueue("getAcountRechargeOrders", BackendFake::json(reply));
        chooseAlipayAndType("10");
        confirm();
        // The alert must have no title and a single button; one order request was sent, nothing
        // was handed to payment, no notification was posted, and the HUD is gone.
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->title, QString());
        QCOMPARE(d().alert()->message, message);
        QCOMPARE(d().alert()->buttons, QStringList { QStringLiteral("确定") });
        QCOMPARE(backend().requestsFor("getAcountRechargeOrders").size(), 1);
        QCOMPARE(h->payment().orders().size(), 0);
        QCOMPARE(h->payment().pendingCount(), 0);
        QVERIFY(payResults.isEmpty());
        QVERIFY(!hudShown());
    }

    void orderTravelsWithExactAmount()
    {
        openWallet("100.00");
        payThroughAlipay("10.01");
        const auto orders = backend().requestsFor("getAcountRechargeOrders");
        QCOMPARE(orders.size(), 1);
        const auto &order = orders.first();
        // money must be a JSON number, not a string.
        QVERIFY(order.json.value("money").isDouble());
        // The raw request text must hold the value as 10.01; a double printed with more digits,
        // such as 10.009999..., fails here even though it converts back to a nearby value.
        QVERIFY(order.params.value("jsonString").contains(QStringLiteral(": 10.01")));
        QCOMPARE(order.json.value("chareType"), QJsonValue(17));
        QCOMPARE(order.json.value("bankType"), QJsonValue(1));
        QCOMPARE(order.json.value("payPwd"), QJsonValue(QString()));
        QCOMPARE(order.json.value("mobile"), QJsonValue("13800138000"));
        // The numeric token 42 from the reply is sent as the string "42" and also stored on the
        // shared manager.
        QCOMPARE(order.params.value("token"), QStringLiteral("42"));
        QCOMPARE(KvSimpleManager::sharedInstance()->token, QStringLiteral("42"));
        QCOMPARE(h->payment().orders().first().orderString, QStringLiteral("partner=\"1\"&total_fee=\"10.01\""));
        QCOMPARE(h->payment().orders().first().scheme, QStringLiteral("quelt"));
    }

    // 9000 shows the success alert and posts "1"; 6001 and 4000 both show the failure alert and
    // post "2".
    void paymentResult_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("posted");
        QTest::newRow("paid") << "9000"
                              << "支付成功"
                              << "1";
        QTest::newRow("cancelled") << "6001"
                                   << "支付失败"
                                   << "2";
        QTest::newRow("failed") << "4000"
                                << "支付失败"
                                << "2";
    }
    void paymentResult()
    {
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, posted);
        openWallet("100.00");
        payThroughAlipay("10");
        // Answers the pending order with the row's status, the path a real payment result would
        // take.
        QVERIFY(h->payment().finish(status));
        QCOMPARE(d().alert()->message, message);
        QCOMPARE(d().alert()->buttons, QStringList { QStringLiteral("确定") });
        QCOMPARE(payResults, QStringList { posted });
        // Queued before the alert is dismissed; it carries balance as the number 110, which the
        // success branch must show as 110.00.
        backend().enqueue("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balance", 110 } }));
        QVERIFY(d().tapAlertButton("确定"));
        // Only a successful payment queries the balance again; otherwise the count stays at the
        // single query openWallet made.
        if (status == QLatin1String("9000")) {
            QVERIFY(d().waitFor([&] { return balanceText() == QStringLiteral("110.00"); }));
            // After a payment the balance is asked for by the mobile number.
            QCOMPARE(backend().requestsFor("queryDefaultOrderBalanceInfo").last().json.value("consNo"),
                QJsonValue("13800138000"));
        } else {
            d().advance(100);
            QCOMPARE(backend().requestsFor("queryDefaultOrderBalanceInfo").size(), 1);
        }
    }

    // A result arriving after the wallet page was closed shows no alert, yet still posts "1" and
    // marks the balance stale; opening the wallet again queries it and clears the flag.
    void resultAfterThePageClosedIsShownNextTime()
    {
        openWallet("100.00");
        payThroughAlipay("10");
        // Popped without animation; the 500 ms advance lets the navigation settle before the title
        // check.
        d().topScreen()->navigationController()->popViewController(false);
        d().advance(500);
        QVERIFY(d().navigationTitle() != QStringLiteral("我的钱包"));
        QVERIFY(h->payment().finish("9000"));
        QVERIFY(!d().alert().has_value());
        QCOMPARE(payResults, QStringList { QStringLiteral("1") });
        QVERIFY(AlipayPayment::isBalanceStale());
        openWallet("110.00");
        QVERIFY(!AlipayPayment::isBalanceStale());
    }

    // isRealname "0" gets the under-review toast; "-1" and "" both get the toast asking for
    // verification; verified with paypwdsucc "0" gets the set-password toast and moves to the
    // pay-password page. In no row may an order request go out.
    void gate_data()
    {
        QTest::addColumn<QString>("isRealname");
        QTest::addColumn<QString>("paypwdsucc");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("page");
        QTest::newRow("under review") << "0"
                                      << "1"
                                      << "您申请的实名认证还未通过审核,请您关注我们服务平台的审核状态!"
                                      << "我的钱包";
        QTest::newRow("never submitted") << "-1"
                                         << "1"
                                         << "为了您的帐户安全,请先在Ampora服务平台完成实名认证，再充值!"
                                         << "我的钱包";
        QTest::newRow("missing") << ""
                                 << "1"
                                 << "为了您的帐户安全,请先在Ampora服务平台完成实名认证，再充值!"
                                 << "我的钱包";
        QTest::newRow("no pay password") << "1"
                                         << "0"
                                         << "请先设置支付密码"
                                         << "支付密码设置";
    }
    void gate()
    {
        QFETCH(QString, isRealname);
        QFETCH(QString, paypwdsucc);
        QFETCH(QString, toast);
        QFETCH(QString, page);
        openWallet("100.00");
        // Changed after the page opened, so the gate must read these values when confirm is
        // pressed, not when the page loaded.
        KvSimpleManager::sharedInstance()->isRealname = isRealname;
        KvSimpleManager::sharedInstance()->paypwdsucc = paypwdsucc;
        // A token reply is queued in case confirm gets as far as the token request; only order
        // requests are counted.
        backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", "t" } } }));
        chooseAlipayAndType("10");
        confirm();
        QVERIFY(d().waitFor([&] { return d().toast() == toast; }));
        QCOMPARE(d().navigationTitle(), page);
        QCOMPARE(backend().requestsFor("getAcountRechargeOrders").size(), 0);
    }

    // With no way chosen confirm asks for one; choosing the other way toasts on the tap and a
    // different toast on confirm. Both send the token request exactly once.
    void waysOtherThanAlipay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("toast");
        QTest::newRow("none chosen") << ""
                                     << "请选择支付方式";
        QTest::newRow("Zintra") << "Zintra支付"
                                << "正在建设中";
    }
    void waysOtherThanAlipay()
    {
        QFETCH(QString, way);
        QFETCH(QString, toast);
        openWallet("100.00");
        if (!way.isEmpty()) {
            QVERIFY(d().tap(way));
            QCOMPARE(d().toast(), QStringLiteral("正在建设中.."));
            // Lets the tap's toast go so the wait below reads the toast left by confirm.
            d().advance(3000);
        }
        backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", "t" } } }));
        QVERIFY(d().type("amountField", "10"));
        confirm();
        QVERIFY(d().waitFor([&] { return d().toast() == toast; }));
        QCOMPARE(backend().requestsFor("getTokenStr").size(), 1);
    }

    // Two presses 100 ms apart send one token request, and 500 ms later there is still only one.
    void quickPressesCountOnce()
    {
        openWallet("100.00");
        QVERIFY(d().type("amountField", "10"));
        QVERIFY(d().tap("确认充值"));
        d().advance(100);
        QVERIFY(d().tap("确认充值"));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return backend().requestsFor("getTokenStr").size() == 1; }));
        d().advance(500);
        QCOMPARE(backend().requestsFor("getTokenStr").size(), 1);
    }
};

QTEST_MAIN(TestWallet)
#include "tst_wallet.moc"
