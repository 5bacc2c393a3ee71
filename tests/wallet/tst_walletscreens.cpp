/*
 * Opens each wallet page with prepared backend replies and checks its layout through check, which
 * fails if a visible single-line label lies past the window's left or right edge or its text is
 * wider than the label, and saves a screenshot when the folder variable is set. init builds and
 * logs in a fresh harness and taps the mine tab, so every test starts there; pages are reached by
 * tapping or by pushing a newly created controller. paymentSheet swaps in a DesktopPaymentClient
 * to run the sheet to the end and checks the notify request it sends.
 */
#include "app/KvSimpleManager.h"
#include "services/DesktopPaymentClient.h"
#include "support/AppHarness.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"
#include "wallet/CardsDetailsViewController.h"
#include "wallet/NewCards.h"
#include "wallet/PayPWDViewController.h"
#include "wallet/PayTotalViewController.h"
#include "wallet/RelieveCards.h"
#include "wallet/ResettingViewController.h"

#include <QLabel>
#include <QtTest>

// Every wallet page as drawn: no label cut off, nothing outside the window. With AMPORA_SCREENSHOTS set to a folder
// (and a real display) each page is also saved there to be looked at.
class TestWalletScreens : public QObject {
    Q_OBJECT
private:
    // Rebuilt per test in init and dropped in cleanup.
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }

    // Pushed without animation; the 500 ms advance lets the page lay out before it is checked.
    void push(ViewController *page)
    {
        d().topScreen()->navigationController()->pushViewController(page, false);
        d().advance(500);
    }
    void check(const QString &name)
    {
        d().advance(2500); // past any toast
        QWidget *screen = d().topScreen();
        const QRect window = d().window()->rect();
        // Every label on the top page is checked, skipping hidden, empty and word-wrapped ones,
        // since wrapped text is not measured as one line.
        for (QLabel *label : screen->findChildren<QLabel *>()) {
            // Rows scrolled out of a table are clipped away, not cut off.
            if (!label->isVisibleTo(screen) || label->text().isEmpty() || label->wordWrap()
                || label->visibleRegion().isEmpty())
                continue;
            // The label's rectangle in window coordinates; only its left and right edges are
            // compared with the window.
            const QRect at(label->mapTo(d().window(), QPoint(0, 0)), label->size());
            QVERIFY2(
                at.left() >= window.left() && at.right() <= window.right(), qPrintable(name + ": " + label->text()));
            // Width of the text as one line; the extra pixel allows for rounding between the
            // metrics and the label width.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width() + 1, qPrintable(name + ": cut off: " + label->text()));
        }
        // With the variable unset or empty no file is written, so runs without a display do the
        // geometry checks only.
        const QString folder = qEnvironmentVariable("AMPORA_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(d().screenshot(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->launch();
        h->relaunch();
        KvSimpleManager *s = KvSimpleManager::sharedInstance();
        s->setIsLogin(true);
        s->mobile = QStringLiteral("13800138000");
        s->consNo = QStringLiteral("9000138000");
        s->isRealname = QStringLiteral("1");
        s->paypwdsucc = QStringLiteral("1");
        s->balance = QStringLiteral("100.00");
        QVERIFY(d().tap("我的"));
    }
    void cleanup() { h.reset(); }

    void wallet()
    {
        // setDefault rather than enqueue, so every balance query while the page is up gets the
        // same 4990.5.
        backend().setDefault(
            "queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", "4990.5" } }));
        QVERIFY(d().tap("我的钱包"));
        QVERIFY(d().waitFor([&] { return d().isVisible("4990.50"); }));
        QVERIFY(d().tap("20"));
        QVERIFY(d().tap("支付宝支付"));
        check("wallet");
    }

    // The desktop payment sheet: it shows the order, tells the merchant's address and pays once the notice is taken.
    // The second click of a double click on "确认充值" lands on the sheet that came up under the pointer, and pays
    // nothing.
    void paymentSheet()
    {
        // Registered as the shared payment client; setShared(nullptr) at the end unregisters it
        // before desktop goes out of scope.
        DesktopPaymentClient desktop;
        PaymentClient::setShared(&desktop);
        // Built from the fake's base URL so the sheet's notice reaches the fake and is logged
        // under alipayNotify.
        const QString notify = backend().baseUrl().toString()
            + QStringLiteral("/portal/vomiraAppServcie/rest/servcie/getAppInfo?methodName=alipayNotify");
        backend().setDefault("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", "120" } }));
        backend().setDefault("alipayNotify", BackendFake::ok(QJsonArray()));
        backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", "t" } } }));
        backend().enqueue("getAcountRechargeOrders",
            BackendFake::ok(QJsonObject { { "alipayorderinfo",
                QStringLiteral("out_trade_no=\"W1\"&subject=\"Ampora账户充值\"&total_fee=\"30.00\"&notify_url=\"%1\"")
                    .arg(notify) } }));
        QVERIFY(d().tap("我的钱包"));
        QVERIFY(d().waitFor([&] { return d().isVisible("120.00"); }));
        d().advance(500);
        QVERIFY(d().tap("30"));
        QVERIFY(d().tap("支付宝支付"));
        QWidget *recharge = d().find("确认充值");
        QVERIFY(recharge);
        d().tap(recharge);
        d().advance(200);
        QVERIFY(d().waitFor([&] { return d().isVisible("确认付款"); }));
        QWidget *pay = d().find("确认付款");
        // The centre of the recharge button must lie inside the pay button, the premise of the
        // double-click case.
        QVERIFY(
            pay->rect().contains(pay->mapFrom(d().window(), recharge->mapTo(d().window(), recharge->rect().center()))));
        d().advance(100);
        // The second click; the alert still being the payment-details one shows that it paid
        // nothing.
        d().tapAtOnce(recharge);
        QVERIFY(d().alert());
        QCOMPARE(d().alert()->title, QStringLiteral("付款详情"));
        check("payment_sheet");
        QVERIFY(d().tap("确认付款"));
        QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
        QCOMPARE(d().alert()->message, QStringLiteral("支付成功"));
        // Exactly one notice went out, and it carried the order's out_trade_no.
        QCOMPARE(backend().requestsFor("alipayNotify").size(), 1);
        QCOMPARE(backend().requestsFor("alipayNotify").first().params.value("out_trade_no"), QStringLiteral("W1"));
        PaymentClient::setShared(nullptr);
    }

    void payPassword()
    {
        push(new PayTotalViewController);
        check("paytotal");
        push(new PayPWDViewController);
        check("paypwd_step1");
        // Defaults, so a resend or repeat on these pages gets the same answer.
        backend().setDefault("getVerifyCode", BackendFake::ok({}, "验证码已发送"));
        backend().setDefault("verifySMSCode", BackendFake::ok({}, "验证成功"));
        QVERIFY(d().tap("发送验证码"));
        QVERIFY(d().waitFor([&] { return d().isVisible("verificationButton"); }));
        check("paypwd_code");
        QVERIFY(d().tap("verificationButton"));
        QVERIFY(d().waitFor([&] { return d().isVisible("payPassword"); }));
        check("paypwd_form");
        push(new ResettingViewController);
        check("resetting");
    }

    void cards()
    {
        // Two cards, one with 12.5 and one with 0; the list must show 12.50 before the check.
        backend().enqueue("queryBindingCardInfo",
            BackendFake::ok(QJsonArray { QJsonObject { { "cardNo", "8860000112345678" }, { "balance", 12.5 } },
                QJsonObject { { "cardNo", "8860000187654321" }, { "balance", 0 } } }));
        QVERIFY(d().tap("我的充电卡"));
        QVERIFY(d().waitFor([&] { return d().isVisible("12.50元"); }));
        check("cards");
        // Same method name as the list query, so this reply is queued only after the list has used
        // the first one.
        backend().enqueue("queryBindingCardInfo",
            BackendFake::ok(QJsonArray { QJsonObject { { "tradeSn", "C20261103" }, { "alnum", "12" },
                { "measureModel", "02" }, { "tradMoney", "16.50" }, { "stakeAddr", "望京SOHO地下停车场B2层3号桩" },
                { "tradTime", "2026-11-03 18:20:00" } } }));
        auto *details = new CardsDetailsViewController;
        details->shu = QStringLiteral("8860000112345678");
        details->cardStatus = QStringLiteral("正常");
        details->balance = Money::of(QStringLiteral("12.50"));
        details->operTime = QStringLiteral("2026-11-02 09:30:00");
        details->cardAddr = QStringLiteral("北京市朝阳区望京街道");
        push(details);
        // Waits for the queued record to appear on the details page before it is checked.
        QVERIFY(d().waitFor([&] { return d().isVisible("直流桩"); }));
        check("card_details");
        push(new RelieveCards);
        check("relieve");
        push(new NewCards);
        QVERIFY(d().type("CardsNumber", "886000011234"));
        check("newcards");
    }

    void emptyCards()
    {
        // A reply with result "0" and no data leaves the list empty with its retry prompt.
        backend().enqueue("queryBindingCardInfo", BackendFake::json(QJsonObject { { "result", "0" } }));
        QVERIFY(d().tap("我的充电卡"));
        QVERIFY(d().waitFor([&] { return d().isVisible("点击重试"); }));
        check("cards_empty");
    }

    void bills()
    {
        QJsonArray rows;
        const QStringList kinds { "01", "02", "03", "04" };
        // Twelve rows alternating between two kinds, with four business types in turn; row 0 is a
        // top-up of 12.5 leaving 4987.25, the value the wait looks for. The later tap filters to
        // the charging bills.
        for (int i = 0; i < 12; ++i)
            rows.append(
                QJsonObject { { "rcvType", i % 2 ? "充电消费" : "账户充值" }, { "rcvDate", "2026-12-01 10:00:00" },
                    { "businessType", kinds[i % 4] }, { "rcvAmt", 12.5 + i }, { "balance", 4987.25 - i } });
        backend().setDefault("queryAccountDetails", BackendFake::ok(rows));
        QVERIFY(d().tap("我的账单"));
        QVERIFY(d().waitFor([&] { return d().isVisible("余额4987.25"); }));
        check("bills_all");
        QVERIFY(d().tap("充电"));
        check("bills_charge");
    }
};

QTEST_MAIN(TestWalletScreens)
#include "tst_walletscreens.moc"
