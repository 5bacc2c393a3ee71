#include "app/KvSimpleManager.h"
#include "services/DesktopPaymentClient.h"
#include "support/MineTabSession.h"
#include "ui/InputGate.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"
#include "wallet/UserPurseViewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <memory>

// What a person has not seen answers nothing: double clicks on what opens an alert or a page, keys while the
// payment sheet is up, a sheet that came while the window was minimised and a press held across its arrival.
class TestUnseenInput : public QObject {
    Q_OBJECT

    std::unique_ptr<MineTabSession> m_session;
    std::unique_ptr<DesktopPaymentClient> m_payments;

    Driver &d() { return m_session->harness().driver(); }
    BackendFake &backend() { return m_session->harness().backend(); }
    KvSimpleManager *session() { return KvSimpleManager::sharedInstance(); }

    // The wallet with 30 chosen and Alipay as the way; the order's reply takes orderDelayMs.
    void openWallet(int orderDelayMs = 0)
    {
        const QString notify = backend().baseUrl().toString()
            + QStringLiteral("/portal/vomiraAppServcie/rest/servcie/getAppInfo?methodName=alipayNotify");
        backend().setDefault("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", "120" } }));
        backend().setDefault("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", "t" } } }));
        BackendFake::Reply order = BackendFake::ok(QJsonObject { { "alipayorderinfo",
            QStringLiteral("out_trade_no=\"W1\"&subject=\"Ampora账户充值\"&total_fee=\"30.00\"&notify_url=\"%1\"")
                .arg(notify) } });
        order.delayMs = orderDelayMs;
        backend().setDefault("getAcountRechargeOrders", order);
        session()->isRealname = QStringLiteral("1");
        session()->paypwdsucc = QStringLiteral("1");
        QVERIFY(d().tap("我的钱包"));
        QVERIFY(d().waitFor([&] { return d().isVisible("120.00"); }));
        QVERIFY(d().tap("30"));
        QVERIFY(d().tap("支付宝支付"));
    }

    bool sheetIsUp() { return d().isVisible(QStringLiteral("确认付款")); }

    int ordersAsked() { return int(backend().requestsFor("getAcountRechargeOrders").size()); }

private Q_SLOTS:
    void init()
    {
        session()->setIsLogin(false);
        m_session = std::make_unique<MineTabSession>();
        m_payments = std::make_unique<DesktopPaymentClient>();
        PaymentClient::setShared(m_payments.get());
        QVERIFY(m_session->openLoggedIn());
    }
    void cleanup()
    {
        PaymentClient::setShared(nullptr);
        m_session.reset();
        m_payments.reset();
    }

    void doubleClicks_data()
    {
        QTest::addColumn<int>("interval");
        QTest::newRow("150 ms") << 150;
        QTest::newRow("300 ms") << 300;
    }

    // The second click lands on the alert's "确定" that the first one opened: nobody saw "是否退出", so nothing
    // logs out; the alert waits for an answer.
    void doubleClickOnLogOutAnswersNothing_data() { doubleClicks_data(); }
    void doubleClickOnLogOutAnswersNothing()
    {
        QFETCH(int, interval);
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
        d().doubleClick(d().find("outLogin"), interval);
        QVERIFY(d().alert());
        QCOMPARE(d().alert()->message, QStringLiteral("是否退出"));
        QVERIFY(session()->isLogin);
        QVERIFY(d().tapAlertButton("取消"));
        QVERIFY(session()->isLogin);
    }

    // The second click lands on the wallet the first one opened, where its amount button "20" stands: it picks
    // nothing.
    void doubleClickOnTheWalletPicksNoAmount_data() { doubleClicks_data(); }
    void doubleClickOnTheWalletPicksNoAmount()
    {
        QFETCH(int, interval);
        backend().setDefault("queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", "120" } }));
        // Where the wallet has its "20": learnt from a first visit.
        QVERIFY(d().tap("我的钱包"));
        QWidget *twenty = d().find("20");
        QVERIFY(twenty);
        const QPoint at = twenty->mapTo(d().window(), twenty->rect().center());
        d().topScreen()->navigationController()->popViewController(false);
        QWidget *row = d().find("我的钱包");
        QVERIFY(row);
        QVERIFY(row->rect().contains(row->mapFrom(d().window(), at)));

        // The wallet's balance comes back between the two clicks, so no progress bezel covers its buttons.
        d().tap(row, row->mapFrom(d().window(), at));
        QVERIFY(d().waitFor([&] { return d().isVisible("120.00"); }));
        d().advance(interval);
        QTest::mouseClick(d().window()->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(qobject_cast<UserPurseViewController *>(d().topScreen()));
        auto *field = qobject_cast<QLineEdit *>(d().find("amountField"));
        QVERIFY(field);
        QCOMPARE(field->text(), QString());
        QVERIFY(d().tap("20"));
        QCOMPARE(field->text(), QStringLiteral("20"));
    }

    // With the sheet up the keyboard stays on it: Tab goes round its two buttons, never to the page's back button,
    // and Escape is its "取消": nothing is paid and the wallet stays.
    void sheetKeepsTheKeyboard()
    {
        openWallet();
        QVERIFY(d().tap("确认充值"));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return sheetIsUp(); }));
        QWidget *sheet = d().window()->inputGate()->owner();
        QVERIFY(sheet);
        for (int i = 0; i < 5; ++i) {
            d().pressKey(Qt::Key_Tab);
            QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        }
        d().pressKey(Qt::Key_Escape);
        d().advance(1000);
        QVERIFY(!sheetIsUp());
        QVERIFY(qobject_cast<UserPurseViewController *>(d().topScreen()));
        QVERIFY(!d().alert() || d().alert()->message != QStringLiteral("支付成功"));
        QCOMPARE(backend().requestsFor("alipayNotify").size(), 0);
    }

    // The sheet came while the window was minimised: the first click after the window is back pays nothing, a
    // click once it has been seen does.
    void sheetShownWhileMinimisedWaits()
    {
        openWallet(1000);
        QVERIFY(d().tap("确认充值"));
        d().advance(200);
        d().window()->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(d().window()->isMinimized());
        d().advance(200);
        QVERIFY(d().waitFor([&] { return sheetIsUp(); }));
        d().advance(3000);
        d().window()->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!d().window()->isMinimized());
        QCoreApplication::processEvents();
        d().advance(50);
        d().tapAtOnce(d().find("确认付款"));
        QVERIFY(sheetIsUp());
        QCOMPARE(backend().requestsFor("alipayNotify").size(), 0);
        QVERIFY(d().tap("确认付款"));
        QVERIFY(d().waitFor([&] { return backend().requestsFor("alipayNotify").size() == 1; }));
    }

    // A press of "确认充值" held while the order is asked for and lifted once the sheet is up starts nothing more:
    // one order, one sheet, nothing paid.
    void pressHeldAcrossTheSheetStartsOnePurchase()
    {
        openWallet(500);
        QWidget *confirm = d().find("确认充值");
        QVERIFY(confirm);
        d().tap(confirm);
        d().advance(300);
        const QPoint at = confirm->mapTo(d().window(), confirm->rect().center());
        QTest::mousePress(d().window()->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(d().waitFor([&] { return sheetIsUp(); }));
        d().advance(1000);
        QTest::mouseRelease(d().window()->windowHandle(), Qt::LeftButton, {}, at);
        d().advance(2000);
        QCOMPARE(ordersAsked(), 1);
        QCOMPARE(backend().requestsFor("getTokenStr").size(), 1);
        QCOMPARE(d().alertCount(), 1);
        QVERIFY(sheetIsUp());
        QCOMPARE(backend().requestsFor("alipayNotify").size(), 0);
    }
};

QTEST_MAIN(TestUnseenInput)
#include "tst_unseeninput.moc"
