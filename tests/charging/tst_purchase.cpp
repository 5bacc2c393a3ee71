/*
 * Drives the charge-code purchase page end to end through an AppHarness. Each test launches a
 * logged-in session and taps through to the purchase page. It then types an amount, picks a
 * payment way and confirms, and checks the requests the backend fake recorded, along with toasts,
 * alerts, the password popup and the shared KvSimpleManager fields. init builds a fresh harness
 * with a default token reply and cleanup destroys it, so requests and screens never carry over
 * between tests. Delays are stepped with the driver's advance and outcomes polled with waitFor,
 * which is how the delayed confirmation and its restart on quick taps are observed.
 */
#include "LoggedIn.h"

#include "app/AppDelegate.h"
#include "charging/ChargeingOrderViewController.h"
#include "charging/PayResultViewController.h"
#include "charging/WritePwdView.h"
#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>

namespace {
// Log messages caught while purchaseFromTheBalance runs, so the pay password can be searched for
// in them; cleared before each capture.
QStringList s_messages;
// Keeps only the message text and forwards nothing, so while it is installed no message reaches
// the previous handler.
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages << message;
}
} // namespace

class TestPurchase : public QObject {
    Q_OBJECT
private:
    // One harness per test, built in init and destroyed in cleanup.
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // The purchase page found anywhere under the main window. It is null once the page has left
    // the window, which gates allows for after the redirect to the pay-password setup page.
    ChargeingOrderViewController *page()
    {
        return h->app().window()->findChild<ChargeingOrderViewController *>();
    }
    // Needs the purchase page to exist, since page() is dereferenced directly.
    QString field() { return page()->writeTextField()->text(); }

    // The session object goes to launchLoggedIn; tests use it to set the balance, the real-name
    // state and the pay-password state.
    void openPurchase(const QJsonObject &session = {})
    {
        launchLoggedIn(*h, session);
        QVERIFY(d().tap("充电"));
        QVERIFY(d().tap("预购充电码"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("预购充电码"));
        QVERIFY(page());
    }
    // Types the amount, picks the way and confirms; the confirmation acts 0.2 s after the tap.
    void buy(const QString &amount, const QString &way)
    {
        // An empty amount or way skips that step, so a test can confirm with the field or the way
        // left as it is.
        if (!amount.isEmpty())
            QVERIFY(d().type("writeTextField", amount));
        if (!way.isEmpty())
            QVERIFY(d().tap(way));
        d().advance(3000);
        QVERIFY(d().tap("确认付款"));
        d().advance(200);
    }
    // True once a token has been requested and the purchase has reached an outcome: the popup, a
    // toast, another screen on top, or an Alipay order request. Refused cases use it too, because
    // the token is asked for before the way, real-name and pay-password checks, as noWayChosen and
    // gates rely on. It fails when no token request comes, as when the amount itself is refused.
    bool waitForToken()
    {
        return d().waitFor([&] { return !h->backend().requestsFor("getTokenStr").isEmpty(); })
            && d().waitFor([&] { return page()->writePwd() || !d().toast().isEmpty() || d().topScreen() != page()
                                     || !h->backend().requestsFor("getAcountNoCardChargingOrders").isEmpty(); });
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Every purchase gets token "tok-1" unless a test sets its own reply, as tokenForms does.
        h->backend().setDefault("getTokenStr", BackendFake::ok(QJsonArray{QJsonObject{{"token", "tok-1"}}}));
    }
    void cleanup() { h.reset(); }

    // 500 is accepted and 500.01 refused, so the upper bound is inclusive. Zero is refused whether
    // typed as "0" or "0.00", while 0.5 passes. An empty field has its own message.
    void amountLimits_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("500") << "500" << "";
        QTest::newRow("500.01") << "500.01" << "输入的金额不能大于500元且不能为0";
        QTest::newRow("0") << "0" << "输入的金额不能大于500元且不能为0";
        QTest::newRow("0.00") << "0.00" << "输入的金额不能大于500元且不能为0";
        QTest::newRow("0.5") << "0.5" << "";
        QTest::newRow("empty") << "" << "请输入金额";
    }
    void amountLimits()
    {
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        // A balance far above every accepted amount, so only the amount check can refuse.
        openPurchase({{"balance", "1000.00"}, {"balanceIos", "1000.00"}});
        buy(amount, "账户余额");
        if (refusal.isEmpty()) {
            QVERIFY(waitForToken());
            QVERIFY(page()->writePwd());
        } else {
            QCOMPARE(d().toast(), refusal);
            // A 100 ms wait on a condition that is never true, giving a late token request time to
            // appear before asserting that none was sent.
            d().waitFor([] { return false; }, 100);
            QVERIFY(h->backend().requestsFor("getTokenStr").isEmpty());
        }
    }

    // An equal balance passes. 11.995 against 12 stays short while 12.001 passes, so a fraction of
    // a cent never lifts the balance to the amount. An empty balance counts as short.
    void balanceAgainstAmountInCents_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("popup");
        QTest::newRow("11.99 for 12") << "11.99" << "12" << false;
        QTest::newRow("11.995 for 12") << "11.995"
                                       << "12" << false;
        QTest::newRow("12.001 for 12") << "12.001"
                                       << "12" << true;
        QTest::newRow("12.00 for 12") << "12.00" << "12" << true;
        QTest::newRow("12.30 for 12.5") << "12.30" << "12.5" << false;
        QTest::newRow("12.50 for 12.5") << "12.50" << "12.5" << true;
        QTest::newRow("100.00 for 500") << "100.00" << "500" << false;
        QTest::newRow("no balance") << "" << "10" << false;
    }
    void balanceAgainstAmountInCents()
    {
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(bool, popup);
        // Both balance keys get the same value, so the outcome does not hinge on which one the
        // page reads.
        openPurchase({{"balance", balance}, {"balanceIos", balance}});
        buy(amount, "账户余额");
        QVERIFY(waitForToken());
        QCOMPARE(bool(page()->writePwd()), popup);
        // A shortfall toasts instead of opening the popup, and an opened popup leaves no toast.
        QCOMPARE(d().toast(), popup ? QString() : QStringLiteral("余额不足请充值"));
    }

    // The typing filter refuses a leading ".", drops a second dot and letters, and stops after two
    // decimals, so "12.3.4a5" leaves "12.34" and the final 5 is dropped. The field holds six
    // characters at most, so "1234567" leaves "123456".
    void amountFieldRules()
    {
        openPurchase();
        QVERIFY(d().type("writeTextField", "."));
        QCOMPARE(field(), QString());
        QVERIFY(d().type("writeTextField", "12.3.4a5"));
        QCOMPARE(field(), QStringLiteral("12.34"));
        QVERIFY(d().clear("writeTextField"));
        QVERIFY(d().type("writeTextField", "1234567"));
        QCOMPARE(field(), QStringLiteral("123456"));
        // Typed at the front of a full field, a key is refused and the caret stays there.
        d().pressKey(Qt::Key_Home);
        QVERIFY(d().typeHere("9"));
        QCOMPARE(field(), QStringLiteral("123456"));
        QCOMPARE(page()->writeTextField()->cursorPosition(), 0);
    }

    // setText goes round the typing filter, so "12ab" reaches confirmation and is refused with the
    // range message, not the empty-field one.
    void pastedLettersAreNoAmount()
    {
        openPurchase();
        page()->writeTextField()->setText("12ab");
        buy({}, "账户余额");
        QCOMPARE(d().toast(), QStringLiteral("输入的金额不能大于500元且不能为0"));
    }

    // The preset "30" writes itself into the field, and only then is the 500 limit hint shown.
    void amountButtonsFillTheFieldAndShowTheHint()
    {
        openPurchase();
        QVERIFY(!d().isVisible("您一次最多可购买500元充电码"));
        QVERIFY(d().tap("30"));
        QCOMPARE(field(), QStringLiteral("30"));
        QVERIFY(d().isVisible("您一次最多可购买500元充电码"));
    }

    // Four taps 150 ms apart put the last one at 450 ms, and each tap restarts the 200 ms delay.
    // At 600 ms nothing has gone out; at 650 ms the single confirmation runs and asks for a token
    // once.
    void quickTapsBuyOnce()
    {
        openPurchase();
        QVERIFY(d().type("writeTextField", "20"));
        QVERIFY(d().tap("账户余额"));
        d().advance(3000);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(d().tap("确认付款"));
            d().advance(150);
        }
        d().waitFor([] { return false; }, 100);
        QVERIFY(h->backend().requestsFor("getTokenStr").isEmpty());
        d().advance(50);
        QVERIFY(h->backend().waitForRequests(1));
        d().waitFor([] { return false; }, 100);
        QCOMPARE(h->backend().requestsFor("getTokenStr").size(), 1);
    }

    void purchaseFromTheBalance()
    {
        // The reply names a charge code and a new balance, which the result page and the shared
        // manager must then show.
        h->backend().setDefault("insertPrechargeOrder",
                                BackendFake::ok(QJsonObject{{"verifyCode", "61234567"}, {"balance", "87.50"}}));
        openPurchase();
        s_messages.clear();
        // The handler is swapped in only around the purchase and restored before the checks, so
        // only messages logged while the password was typed and sent are searched.
        const auto previous = qInstallMessageHandler(collect);
        buy("12.5", "账户余额");
        QVERIFY(waitForToken());
        QVERIFY(page()->writePwd());
        QVERIFY(page()->writePwd()->WritePayTF->isSecureTextEntry());
        QVERIFY(d().type("WritePayTF", "246810"));
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "PayResultViewController"; }));
        qInstallMessageHandler(previous);

        const auto sent = h->backend().requestsFor("insertPrechargeOrder");
        QCOMPARE(sent.size(), 1);
        // The body carries the typed password, the amount as text exactly as typed, and chargeType
        // "01" for the balance way. The token travels as a request parameter, not in the body.
        QCOMPARE(sent.first().json, (QJsonObject{{"mobile", "13800138000"}, {"payPwd", "246810"}, {"money", "12.5"},
                                                 {"chargeType", "01"}}));
        QCOMPARE(sent.first().params.value("token"), QStringLiteral("tok-1"));
        QCOMPARE(KvSimpleManager::sharedInstance()->token, QStringLiteral("tok-1"));
        QVERIFY(d().isVisible("充电码:61234567"));
        // The balance named in the reply replaces the stored one.
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, QStringLiteral("87.50"));
        // The password is shown nowhere, kept by no widget and written to no log.
        for (QLineEdit *edit : h->app().window()->findChildren<QLineEdit *>())
            QVERIFY(!edit->text().contains("246810"));
        for (QLabel *label : h->app().window()->findChildren<QLabel *>())
            QVERIFY(!label->text().contains("246810"));
        for (const QString &m : std::as_const(s_messages))
            QVERIFY(!m.contains("246810"));
        // The popup is closed once the order succeeded.
        QVERIFY(!page()->writePwd());
    }

    // With nothing typed, payPwd goes out empty. The toast is the fixed pay-password text rather
    // than the backend's own message, and the session's 100.00 balance stays as it was.
    void refusedPurchaseSaysWrongPassword()
    {
        h->backend().setDefault("insertPrechargeOrder",
                                BackendFake::json(QJsonObject{{"result", "0"}, {"message", "余额不足"}}));
        openPurchase();
        buy("10", "账户余额");
        QVERIFY(waitForToken());
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), QStringLiteral("支付密码错误"));
        QCOMPARE(h->backend().requestsFor("insertPrechargeOrder").first().json.value("payPwd"), QJsonValue(""));
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, QStringLiteral("100.00"));
    }

    // A purchase that went through but names no balance one could count says nothing about the money.
    void balanceThatIsNoAmountKeepsTheKnownOne_data()
    {
        QTest::addColumn<QJsonValue>("balance");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << QJsonValue("") << "100.00";
        QTest::newRow("letters") << QJsonValue("abc") << "100.00";
        // 1e309 lies past the largest double, so it is treated as no amount and the known balance
        // is kept.
        QTest::newRow("past any amount") << QJsonValue("1e309") << "100.00";
        QTest::newRow("null") << QJsonValue() << "100.00";
        QTest::newRow("object") << QJsonValue(QJsonObject { { "balance", "90" } }) << "100.00";
        // A JSON number is stored as its shortest text, so 87.5 keeps no trailing zero, while a
        // text balance is kept exactly as given.
        QTest::newRow("a number") << QJsonValue(87.5) << "87.5";
        QTest::newRow("a text") << QJsonValue("87.50") << "87.50";
    }
    void balanceThatIsNoAmountKeepsTheKnownOne()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QString, kept);
        h->backend().setDefault("insertPrechargeOrder",
            BackendFake::ok(QJsonObject { { "verifyCode", "61234567" }, { "balance", balance } }));
        openPurchase();
        buy("10", "账户余额");
        QVERIFY(waitForToken());
        QVERIFY(d().type("WritePayTF", "246810"));
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "PayResultViewController"; }));
        QVERIFY(d().isVisible("充电码:61234567"));
        QCOMPARE(KvSimpleManager::sharedInstance()->balance, kept);
    }

    // Typing a password and then cancelling closes the popup and sends no order.
    void cancelledPopupSendsNothing()
    {
        openPurchase();
        buy("10", "账户余额");
        QVERIFY(waitForToken());
        QVERIFY(d().type("WritePayTF", "1357"));
        QVERIFY(d().tap("cancelButton"));
        d().waitFor([] { return false; }, 100);
        QVERIFY(!page()->writePwd());
        QVERIFY(h->backend().requestsFor("insertPrechargeOrder").isEmpty());
    }

    // The pay-password popup answered at the keyboard alone: the password goes with "确定" whichever key gives it,
    // and nothing goes with "取消" or Escape.
    void payPasswordByKeyboard_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("pays");
        // Each row first tabs into the password field and types. From there one Tab reaches "取消"
        // and a second reaches "确定", while one Shift+Tab wraps back round to "确定".
        const QStringList typed { "Tab", "type:246810" };
        QTest::newRow("Tab to 确定, Space") << typed + QStringList { "Tab", "Tab", "Space" } << true;
        QTest::newRow("Tab to 确定, Return") << typed + QStringList { "Tab", "Tab", "Return" } << true;
        QTest::newRow("Shift+Tab to 确定, Space") << typed + QStringList { "Shift+Tab", "Space" } << true;
        QTest::newRow("Return in the field") << typed + QStringList { "Return" } << true;
        QTest::newRow("Tab to 取消, Return") << typed + QStringList { "Tab", "Return" } << false;
        QTest::newRow("Escape") << typed + QStringList { "Esc" } << false;
    }
    void payPasswordByKeyboard()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, pays);
        h->backend().setDefault("insertPrechargeOrder",
            BackendFake::ok(QJsonObject { { "verifyCode", "61234567" }, { "balance", "87.50" } }));
        openPurchase();
        buy("10", "账户余额");
        QVERIFY(waitForToken());
        QVERIFY(d().isVisible("WritePwdView"));
        QVERIFY(d().pressKeys(keys));
        // Whichever key answered, the popup is already closed before any reply is awaited.
        QVERIFY(!page()->writePwd());
        if (pays) {
            QVERIFY(d().waitFor([&] { return d().topScreenName() == "PayResultViewController"; }));
            const auto sent = h->backend().requestsFor("insertPrechargeOrder");
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().json.value("payPwd"), QJsonValue("246810"));
            QCOMPARE(sent.first().json.value("money"), QJsonValue("10"));
            QVERIFY(d().isVisible("充电码:61234567"));
        } else {
            // Without paying, the purchase page stays on top with the amount still typed.
            d().waitFor([] { return false; }, 100);
            QVERIFY(h->backend().requestsFor("insertPrechargeOrder").isEmpty());
            QCOMPARE(d().topScreen(), page());
            QCOMPARE(field(), QStringLiteral("10"));
        }
    }

    // Leaving the page while its field is edited hands the keyboard to no button of the page below: a mouse user
    // sees no button tinted.
    void leavingAnEditedFieldFocusesNoButton()
    {
        openPurchase();
        QVERIFY(d().type("writeTextField", "10"));
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(1000);
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电"));
        QWidget *focus = QApplication::focusWidget();
        // On failure the message names the focused widget.
        QVERIFY2(!qobject_cast<Button *>(focus), focus ? qPrintable(focus->objectName()) : "");
    }

    // Real-name states "-1" and "0" each block a balance payment with their own toast, and
    // paypwdsucc "0" leads to the setup page. The Alipay row has real-name "-1" yet meets only the
    // pay-password gate, so Alipay skips the real-name check. The under-construction way's toast
    // here has no trailing dots, unlike the one from tapping its row.
    void gates_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("isRealname");
        QTest::addColumn<QString>("paypwdsucc");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("title");
        QTest::newRow("balance, never verified") << "账户余额" << "-1" << "1"
                                                 << "为了您的帐户安全,请先在Ampora服务平台完成实名认证，再付款!" << "预购充电码";
        QTest::newRow("balance, under review") << "账户余额" << "0" << "1"
                                               << "您申请的实名认证还未通过审核,请您关注我们服务平台的审核状态!" << "预购充电码";
        QTest::newRow("balance, no pay password") << "账户余额" << "1" << "0" << "请先设置支付密码" << "支付密码设置";
        QTest::newRow("alipay, no pay password") << "支付宝支付" << "-1" << "0" << "请先设置支付密码" << "支付密码设置";
        QTest::newRow("zintra") << "Zintra支付" << "1" << "1" << "正在建设中" << "预购充电码";
    }
    void gates()
    {
        QFETCH(QString, way);
        QFETCH(QString, isRealname);
        QFETCH(QString, paypwdsucc);
        QFETCH(QString, toast);
        QFETCH(QString, title);
        openPurchase({{"isRealname", isRealname}, {"paypwdsucc", paypwdsucc}});
        buy("10", way);
        QVERIFY(waitForToken());
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().navigationTitle(), title);
        // page() may be null after the redirect to the setup page.
        QVERIFY(!page() || !page()->writePwd());
        // No gated case reaches the Alipay order request.
        QVERIFY(h->backend().requestsFor("getAcountNoCardChargingOrders").isEmpty());
    }

    void zintraRowIsUnderConstruction()
    {
        openPurchase();
        QVERIFY(d().tap("Zintra支付"));
        QCOMPARE(d().toast(), QStringLiteral("正在建设中.."));
        // Tapping the under-construction row leaves only the first selection mark set.
        QCOMPARE(page()->selectImageArray, (QStringList{"1", "0", "0", "0"}));
    }

    // With no way tapped, a token is still fetched before the toast asks for a way.
    void noWayChosen()
    {
        openPurchase();
        buy("10", "");
        QVERIFY(waitForToken());
        QCOMPARE(d().toast(), QStringLiteral("请选择支付方式"));
    }

    // The token is read from the first object of the data array. A number such as 4711 becomes the
    // text "4711", while a missing key or data that is not an array gives an empty token.
    void tokenForms_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("token");
        QTest::newRow("number") << QJsonValue(QJsonArray{QJsonObject{{"token", 4711}}}) << "4711";
        QTest::newRow("missing") << QJsonValue(QJsonArray{QJsonObject{{"other", "x"}}}) << "";
        QTest::newRow("not a list") << QJsonValue(QJsonObject{{"token", "x"}}) << "";
    }
    void tokenForms()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, token);
        h->backend().setDefault("getTokenStr", BackendFake::ok(data));
        // Presetting "old" shows that a reply without a usable token clears the stored token
        // rather than keeping the old one.
        KvSimpleManager::sharedInstance()->token = "old";
        openPurchase();
        buy("10", "支付宝支付");
        QVERIFY(waitForToken());
        QCOMPARE(KvSimpleManager::sharedInstance()->token, token);
        // An empty token ends the purchase with the failure toast.
        if (token.isEmpty())
            QCOMPARE(d().toast(), QStringLiteral("支付失败"));
    }

    void alipayPurchase_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("paid");
        QTest::newRow("paid") << "9000" << true;
        QTest::newRow("cancelled") << "6001" << false;
    }
    void alipayPurchase()
    {
        QFETCH(QString, status);
        QFETCH(bool, paid);
        h->backend().setDefault("getAcountNoCardChargingOrders",
                                BackendFake::ok(QJsonObject{{"alipayorderinfo", "order=1&sign=x"}, {"verifyCode", "70001"}}));
        QStringList posted;
        // Collects the object of every PAYRESULT notification posted during the test.
        NotificationCenter::defaultCenter()->observe("PAYRESULT", &h->backend(),
                                                     [&](const QVariant &o, const QVariantMap &) { posted << o.toString(); });
        // Alipay needs no real name.
        openPurchase({{"isRealname", "-1"}});
        buy("12.5", "支付宝支付");
        // Waits until exactly one order has been handed to the payment service.
        QVERIFY(d().waitFor([&] { return h->payment().pendingCount() == 1; }));
        const auto order = h->backend().requestsFor("getAcountNoCardChargingOrders").first();
        // Unlike the balance purchase, the Alipay order sends money as a JSON number, a fixed
        // payPwd, "chareType" "02" and bankType "01".
        QCOMPARE(order.json.value("money"), QJsonValue(12.5));
        QCOMPARE(order.json.value("payPwd"), QJsonValue("ampora123"));
        QCOMPARE(order.json.value("chareType"), QJsonValue("02"));
        QCOMPARE(order.json.value("bankType"), QJsonValue("01"));
        QCOMPARE(order.json.value("mobile"), QJsonValue("13800138000"));
        QCOMPARE(order.params.value("token"), QStringLiteral("tok-1"));
        // The reply's alipayorderinfo is passed on unchanged as the order string, with scheme
        // "quelt".
        QCOMPARE(h->payment().orders().first().orderString, QStringLiteral("order=1&sign=x"));
        QCOMPARE(h->payment().orders().first().scheme, QStringLiteral("quelt"));
        // Status 9000 counts as paid and 6001 as cancelled.
        QVERIFY(h->payment().finish(status));
        // advance(0) lets the result handling run before the checks.
        d().advance(0);
        // A paid order posts "1" and a cancelled one posts "2".
        QCOMPARE(posted, QStringList{paid ? "1" : "2"});
        if (paid) {
            QCOMPARE(d().topScreenName(), QStringLiteral("PayResultViewController"));
            QVERIFY(d().isVisible("充电码:70001"));
        } else {
            // A cancelled payment shows an alert with one button and leaves the purchase page on
            // top.
            QCOMPARE(d().alert()->message, QStringLiteral("支付失败"));
            QCOMPARE(d().alert()->buttons, QStringList{"确定"});
            QCOMPARE(d().navigationTitle(), QStringLiteral("预购充电码"));
        }
    }

    // An order the backend refused, or one it gave no order string for, opens no payment sheet.
    void refusedOrderStartsNoPayment_data()
    {
        // A result of "0" as text and 0 as a number are both refusals. The backend's message is
        // shown when there is one, and the fixed failure text otherwise. A successful reply whose
        // data is empty or is a plain string also fails, because no order string can be read from
        // it.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused, with its reason") << QJsonObject { { "result", "0" }, { "message", "订单创建失败" },
            { "data", QJsonObject { { "alipayorderinfo", "order=1" } } } }
                                                  << "订单创建失败";
        QTest::newRow("refused, no reason")
            << QJsonObject { { "result", 0 }, { "data", QJsonObject { { "alipayorderinfo", "order=1" } } } }
            << "支付失败";
        QTest::newRow("no order string") << QJsonObject { { "result", "1" }, { "message", "成功" },
            { "data", QJsonObject {} } } << "支付失败";
        QTest::newRow("data no object") << QJsonObject { { "result", "1" }, { "message", "成功" },
            { "data", "order=1" } } << "支付失败";
    }
    void refusedOrderStartsNoPayment()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        h->backend().setDefault("getAcountNoCardChargingOrders", BackendFake::json(reply));
        openPurchase();
        buy("12.5", "支付宝支付");
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->title, QString());
        QCOMPARE(d().alert()->message, message);
        QCOMPARE(d().alert()->buttons, QStringList { "确定" });
        // Exactly one order request is sent, and the payment service never receives an order.
        QCOMPARE(h->backend().requestsFor("getAcountNoCardChargingOrders").size(), 1);
        QCOMPARE(h->payment().orders().size(), 0);
        QCOMPARE(h->payment().pendingCount(), 0);
        QCOMPARE(d().navigationTitle(), QStringLiteral("预购充电码"));
    }

    // From the result page, the list icon opens the records and back returns to the result page.
    // "返回" then leads to the purchase page with the amount still typed.
    void resultPageLeadsToTheRecordsAndBack()
    {
        h->backend().setDefault("insertPrechargeOrder",
                                BackendFake::ok(QJsonObject{{"verifyCode", "61234567"}, {"balance", "90.00"}}));
        openPurchase();
        buy("10", "账户余额");
        QVERIFY(waitForToken());
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "PayResultViewController"; }));
        QVERIFY(d().tap("top_btn_ic_list.png"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("预购充电码记录"));
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(500);
        QVERIFY(d().tap("返回"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("预购充电码"));
        QCOMPARE(field(), QStringLiteral("10"));
    }
};

QTEST_MAIN(TestPurchase)
#include "tst_purchase.moc"
