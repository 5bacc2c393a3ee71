/*
 * Exercises the desktop payment, WeChat, share and push clients in a Window worked by a Driver on
 * a ManualClock, so sheets, timeouts and HUD notices move only when the test advances time. The
 * payment tests check several things. They cover how the order sheet shows an order and how order
 * strings are parsed. They check that taps and keys are ignored until the sheet has settled and
 * that results arrive through callbacks. When an order names a notify address, they check that the
 * client posts a notice to a BackendFake server and waits for its answer before paying. The share
 * tests check the action sheet, clipboard copies and sms: links opened through SystemOpener. The
 * push test checks token registration and handler delivery. init and cleanup rebuild and tear down
 * the clock, window and driver around every test.
 */
#include "device/SystemOpener.h"
#include "services/DesktopPaymentClient.h"
#include "services/DesktopPushService.h"
#include "services/DesktopShareService.h"
#include "services/DesktopWeChatClient.h"
#include "services/PaymentOrder.h"
#include "support/BackendFake.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/ProgressHud.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTcpServer>
#include <QtTest>
#include <memory>

namespace {
// It names no notify address, so the sheet's answer comes at once.
const QString kOrder = QStringLiteral(
    R"(partner="2088000000000000"&seller_id="pay@example.com"&out_trade_no="R20240315001"&subject="账户充值"&)"
    R"(body="Ampora & 充值"&total_fee="10"&sign="abc%3D"&sign_type="RSA")");

// Whether the widget lies wholly inside each of its ancestors, so none of them clips it away.
bool unclipped(const QWidget *widget)
{
    // Starts from the widget's own rect and shifts it into each ancestor's coordinates in turn. It
    // fails as soon as one parent's rect does not wholly contain it, and an empty rect is reported
    // as clipped too.
    QRect r = widget->rect();
    for (const QWidget *w = widget; w->parentWidget(); w = w->parentWidget()) {
        r.translate(w->pos());
        if (!w->parentWidget()->rect().contains(r))
            return false;
    }
    return !r.isEmpty();
}

// Whether the window shows anything as dark as text inside the widget's area.
bool drawsText(QWidget *window, const QWidget *widget)
{
    // Grabs the whole window and scans every pixel of the widget's area for a grey level below 96.
    // A blank or clipped-away label finds none.
    const QImage shot = window->grab().toImage();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 96)
                return true;
    return false;
}

// Filled in by the share callback. calls counts how often it ran, and state and platform stay Fail
// and Unknown until it does.
struct ShareOutcome {
    int calls = 0;
    ShareService::State state = ShareService::State::Fail;
    ShareService::Platform platform = ShareService::Platform::Unknown;
};
} // namespace

class TestServices : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Driver> m_driver;

    // The callback copies the shared pointer, so the outcome stays alive after this helper returns
    // and until the sheet answers.
    std::shared_ptr<ShareOutcome> share(DesktopShareService &service, const ShareContent &content)
    {
        auto outcome = std::make_shared<ShareOutcome>();
        service.showShareActionSheet(m_window->rootViewController(), content,
            [outcome](ShareService::State state, ShareService::Platform platform, const QString &) {
                ++outcome->calls;
                outcome->state = state;
                outcome->platform = platform;
            });
        return outcome;
    }

    // Orders kOrder from the client: the statuses it answers with.
    std::shared_ptr<QStringList> pay(DesktopPaymentClient &client)
    {
        // Same pattern: the callback appends each resultStatus to a shared list that the test
        // reads later.
        auto statuses = std::make_shared<QStringList>();
        client.payOrder(kOrder, QStringLiteral("quelt"), this,
            [statuses](const QVariantMap &r) { *statuses << r.value("resultStatus").toString(); });
        return statuses;
    }

private Q_SLOTS:
    void init()
    {
        // Every test gets a fresh clock, a window with an empty root view controller, and a
        // driver. Tests that want fading turn instant animations off themselves.
        Animations::setInstant(true);
        m_clock = std::make_unique<ManualClock>();
        m_window = std::make_unique<Window>();
        m_window->setRootViewController(new ViewController);
        m_driver = std::make_unique<Driver>(m_window.get(), m_clock.get());
    }

    void cleanup()
    {
        // Drops any opener handler, whose lambda refers to a finished test's locals. Then it
        // destroys the driver before the window and clock it was given, and clears the Scheduler
        // instance last.
        SystemOpener::setHandler({});
        m_driver.reset();
        m_window.reset();
        m_clock.reset();
        Scheduler::setInstance(nullptr);
    }

    void paymentSheetAnswersTheTappedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        // The sheet answers 9000 for its pay button and 6001 for its cancel button. The tests
        // below check against these codes.
        QTest::newRow("pay") << QStringLiteral("确认付款") << QStringLiteral("9000");
        QTest::newRow("cancel") << QStringLiteral("取消") << QStringLiteral("6001");
    }

    void paymentSheetAnswersTheTappedButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, status);
        DesktopPaymentClient client;
        QList<QVariantMap> results;
        client.payOrder(kOrder, QStringLiteral("quelt"), this, [&](const QVariantMap &r) { results << r; });
        // The order's total_fee of 10 is shown as ¥10.00, and its subject appears in the order
        // line.
        QVERIFY(m_driver->isVisible(QStringLiteral("¥10.00")));
        QVERIFY(m_driver->isVisible(QStringLiteral("订单信息：账户充值")));
        QVERIFY(results.isEmpty());
        // Waiting 500 ms lets the sheet settle so the tap counts. The advance(0) after the tap
        // runs the answer, which is not delivered synchronously.
        m_driver->advance(500);
        QVERIFY(m_driver->tap(button));
        m_driver->advance(0);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().value("resultStatus").toString(), status);
        // Besides resultStatus, the result map carries memo and result keys.
        QVERIFY(results.first().contains("memo"));
        QVERIFY(results.first().contains("result"));
        QVERIFY(!m_driver->isVisible(QStringLiteral("确认付款")));
        // The answered order is no longer pending, and the sheet is gone.
        QCOMPARE(client.pendingCount(), 0);
    }

    // Only a press begun on the sheet half a second after it is fully shown pays: a sooner one (the second click of
    // a double click that opened it) does nothing, not even when the finger is lifted later, and the sheet stays.
    void paymentSheetPaysOnlyASettledTap_data()
    {
        QTest::addColumn<bool>("fading");
        QTest::addColumn<int>("pressAt");
        QTest::addColumn<int>("liftAt");
        QTest::addColumn<bool>("pays");
        // Without fading, a press before 500 ms fails however late the lift. With fading, 650 ms
        // from opening fails and 720 passes, so the fade lasts more than 150 and at most 220 ms.
        QTest::newRow("at once") << false << 0 << 0 << false;
        QTest::newRow("just short of half a second") << false << 499 << 499 << false;
        QTest::newRow("pressed early, lifted late") << false << 100 << 800 << false;
        QTest::newRow("half a second on") << false << 500 << 500 << true;
        QTest::newRow("half a second from opening, not from the end of the fade") << true << 650 << 650 << false;
        QTest::newRow("half a second after the fade") << true << 720 << 720 << true;
    }

    void paymentSheetPaysOnlyASettledTap()
    {
        QFETCH(bool, fading);
        QFETCH(int, pressAt);
        QFETCH(int, liftAt);
        QFETCH(bool, pays);
        Animations::setInstant(!fading);
        DesktopPaymentClient client;
        const auto results = pay(client);
        m_driver->advance(pressAt);
        QWidget *confirm = m_driver->find(QStringLiteral("确认付款"));
        QVERIFY(confirm);
        // tapAtOnce presses at the current time and holds for liftAt − pressAt ms before lifting.
        m_driver->tapAtOnce(confirm, liftAt - pressAt);
        m_driver->advance(0);
        // A refused tap leaves the sheet up, and an ordinary tap afterwards still pays, so every
        // row ends with exactly one 9000.
        if (!pays) {
            QVERIFY(results->isEmpty());
            QVERIFY(m_driver->isVisible(QStringLiteral("确认付款")));
            QVERIFY(m_driver->tap(QStringLiteral("确认付款")));
            m_driver->advance(0);
        }
        QCOMPARE(*results, QStringList { QStringLiteral("9000") });
    }

    // A keyboard user answers the sheet, but a key pays only on purpose: Tab puts the keyboard on "确认付款" (Backtab
    // on "取消") and a key then answers it; Escape is "取消". Keys alone, or keys before the sheet has settled, do
    // nothing.
    void paymentSheetTakesKeysOnPurpose_data()
    {
        QTest::addColumn<int>("after");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("answers");
        const QStringList none;
        const QStringList paid { QStringLiteral("9000") };
        const QStringList cancelled { QStringLiteral("6001") };
        QTest::newRow("Return, Enter, Space")
            << 500 << QList<int> { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space } << none;
        QTest::newRow("Tab, Space") << 500 << QList<int> { Qt::Key_Tab, Qt::Key_Space } << paid;
        QTest::newRow("Tab, Return") << 500 << QList<int> { Qt::Key_Tab, Qt::Key_Return } << paid;
        // A second Tab moves on from the pay button to cancel, so Tab, Tab, Space cancels.
        QTest::newRow("Tab, Tab, Space") << 500 << QList<int> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space } << cancelled;
        QTest::newRow("Backtab, Space") << 500 << QList<int> { Qt::Key_Backtab, Qt::Key_Space } << cancelled;
        QTest::newRow("Escape") << 500 << QList<int> { Qt::Key_Escape } << cancelled;
        QTest::newRow("Tab, Space before it settled") << 300 << QList<int> { Qt::Key_Tab, Qt::Key_Space } << none;
        QTest::newRow("Escape before it settled") << 300 << QList<int> { Qt::Key_Escape } << none;
    }

    void paymentSheetTakesKeysOnPurpose()
    {
        QFETCH(int, after);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, answers);
        DesktopPaymentClient client;
        const auto results = pay(client);
        m_driver->advance(after);
        for (int key : keys) {
            m_driver->keyDown(Qt::Key(key));
            m_driver->keyUp(Qt::Key(key));
        }
        m_driver->advance(0);
        QCOMPARE(*results, answers);
        // The sheet stays up exactly when nothing was answered.
        QCOMPARE(m_driver->isVisible(QStringLiteral("确认付款")), answers.isEmpty());
    }

    // The title and the order line are drawn in their rows of the sheet, not cut away.
    void paymentSheetDrawsItsTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << QStringLiteral("付款详情");
        QTest::newRow("order line") << QStringLiteral("订单信息：账户充值");
        QTest::newRow("amount") << QStringLiteral("¥10.00");
    }

    void paymentSheetDrawsItsTexts()
    {
        QFETCH(QString, text);
        DesktopPaymentClient client;
        client.payOrder(kOrder, QStringLiteral("quelt"), this, [](const QVariantMap &) {});
        QWidget *label = m_driver->find(text);
        QVERIFY(label);
        // The label must lie inside every ancestor, show dark pixels in a real grab, and fit
        // within the window.
        QVERIFY(unclipped(label));
        QVERIFY(drawsText(m_window.get(), label));
        const QRect inWindow(label->mapTo(m_window.get(), QPoint(0, 0)), label->size());
        QVERIFY(m_window->rect().contains(inWindow));
    }

    // The amount is rounded from the exact decimal the order carries, as the pages round it; what is no amount is
    // shown as the order gives it.
    void paymentSheetAmountIsExact_data()
    {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("shown");
        // In binary floating point, 1.005 and 2.675 lie just below the half, so rounding a double
        // would give ¥1.00 and ¥2.67. The expected values need the decimal digits kept exact.
        QTest::newRow("half a cent") << "1.005"
                                     << "¥1.01";
        QTest::newRow("2.675") << "2.675"
                               << "¥2.68";
        QTest::newRow("no amount") << "12ab"
                                   << "¥12ab";
    }

    void paymentSheetAmountIsExact()
    {
        QFETCH(QString, fee);
        QFETCH(QString, shown);
        DesktopPaymentClient client;
        // An order with only subject and total_fee is enough to show the sheet.
        client.payOrder(QStringLiteral(R"(subject="充电码"&total_fee="%1")").arg(fee), QStringLiteral("quelt"), this,
            [](const QVariantMap &) {});
        QWidget *label = m_driver->find(shown);
        QVERIFY(label);
        QVERIFY(drawsText(m_window.get(), label));
    }

    void orderFields_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("subject");
        // kOrder's body value holds an & inside quotes, so splitting on every & would break it.
        // The amount comes from total_fee.
        QTest::newRow("quoted, & inside a value") << kOrder << "10"
                                                  << "账户充值";
        // In this escaped form, the amount and subject come from the JSON in biz_content, under
        // total_amount and subject, rather than from top-level fields.
        QTest::newRow("escaped, business fields in JSON") << QStringLiteral(
            "app_id=2021&biz_content=%7B%22total_amount%22%3A%2230.50%22%2C%22subject%22%3A%22%E5%85%"
            "85%E7%94%B5%E7%A0%81%22%7D&sign=x%2By") << "30.50"
                                                          << "充电码";
        // Unparseable input gives empty strings rather than a failure.
        QTest::newRow("nothing to read") << QStringLiteral("garbage") << ""
                                         << "";
    }

    void orderFields()
    {
        QFETCH(QString, order);
        QFETCH(QString, amount);
        QFETCH(QString, subject);
        const PaymentOrder parsed = PaymentOrder::parse(order);
        QCOMPARE(parsed.amount(), amount);
        QCOMPARE(parsed.subject(), subject);
    }

    void paymentResultUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("claimed");
        QTest::addColumn<QString>("status");
        // Only the safepay host is claimed, and a claimed URL calls back once, with 4000 when it
        // carries no status. Another host is declined without a callback.
        QTest::newRow("query pairs") << "quelt://safepay/?resultStatus=9000&memo=&result=ok" << true << "9000";
        QTest::newRow("json query")
            << "quelt://safepay/?%7B%22memo%22%3A%7B%22ResultStatus%22%3A%226001%22%2C%22memo%22%3A%22%22%7D%7D" << true
            << "6001";
        QTest::newRow("no status") << "quelt://safepay/" << true << "4000";
        QTest::newRow("other host") << "quelt://platformapi/?resultStatus=9000" << false << "";
    }

    void paymentResultUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, claimed);
        QFETCH(QString, status);
        DesktopPaymentClient client;
        QStringList standby;
        // processOrderWithPaymentResult returns whether it took the URL. With no order pending,
        // the callback passed here receives the result.
        QCOMPARE(client.processOrderWithPaymentResult(
                     QUrl(url), [&](const QVariantMap &r) { standby << r.value("resultStatus").toString(); }),
            claimed);
        QCOMPARE(standby, claimed ? QStringList { status } : QStringList {});
    }

    void paymentResultUrlAnswersTheWaitingOrder()
    {
        DesktopPaymentClient client;
        QStringList order, standby;
        client.payOrder(kOrder, QStringLiteral("quelt"), this,
            [&](const QVariantMap &r) { order << r.value("resultStatus").toString(); });
        // With an order waiting, the URL's result goes to that order's callback instead of the one
        // passed here, and the order's sheet closes.
        QVERIFY(client.processOrderWithPaymentResult(QUrl("quelt://safepay/?resultStatus=9000"),
            [&](const QVariantMap &r) { standby << r.value("resultStatus").toString(); }));
        m_driver->advance(0);
        QCOMPARE(order, QStringList { "9000" });
        QVERIFY(standby.isEmpty());
        QVERIFY(!m_driver->isVisible(QStringLiteral("确认付款")));
    }

    // "确认付款" is paid only once the merchant's server has taken the notice at the order's address; a notice that
    // is refused, fails or is not answered in time fails the payment, and the next order is paid all the same.
    void paymentIsPaidOnceTheNoticeIsTaken_data()
    {
        QTest::addColumn<QString>("merchant"); // how the merchant's server answers the notice
        QTest::addColumn<QString>("status");
        QTest::newRow("taken") << "taken"
                               << "9000";
        QTest::newRow("refused") << "refused"
                                 << "4000";
        QTest::newRow("server error") << "server error"
                                      << "4000";
        QTest::newRow("not JSON") << "not JSON"
                                  << "4000";
        QTest::newRow("connection dropped") << "connection dropped"
                                            << "4000";
        QTest::newRow("no answer") << "no answer"
                                   << "4000";
        QTest::newRow("server stopped") << "server stopped"
                                        << "4000";
        QTest::newRow("no web address") << "no web address"
                                        << "4000";
    }

    void paymentIsPaidOnceTheNoticeIsTaken()
    {
        QFETCH(QString, merchant);
        QFETCH(QString, status);
        BackendFake server;
        // The notice address points at the fake server, which answers by the methodName in the
        // query.
        const QString notice = server.baseUrl().toString() + QStringLiteral("/notify?methodName=alipayNotify");
        QString address = notice;
        BackendFake::Reply reply = BackendFake::ok(QJsonArray());
        if (merchant == "refused") {
            reply = BackendFake::json(QJsonObject { { "result", "0" }, { "message", "订单不存在" } });
        } else if (merchant == "server error") {
            reply = BackendFake::json(QJsonObject { { "result", "1" } }, 500);
        } else if (merchant == "not JSON") {
            reply.contentType = "text/plain";
            reply.body = "success";
        } else if (merchant == "connection dropped") {
            reply.dropConnection = true;
        } else if (merchant == "no answer") {
            reply.never = true;
        } else if (merchant == "server stopped") {
            // A port that was just given up: nothing listens there any more.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            // closed is destroyed at the end of this block, so the port it took is free again when
            // the payment posts there.
            address = QStringLiteral("http://127.0.0.1:%1/notify?methodName=alipayNotify").arg(closed.serverPort());
        } else if (merchant == "no web address") {
            // A non-HTTP notify address reaches no server, and the payment fails.
            address = QStringLiteral("quelt://notify");
        }
        // Replies are queued per method. The first goes to W1's notice as the row set it up, and
        // the second, a plain success, goes to W2's.
        server.enqueue("alipayNotify", reply);
        server.enqueue("alipayNotify", BackendFake::ok(QJsonArray()));
        // Unlike kOrder, these orders name a notify address, so confirming one waits on the
        // merchant's answer.
        const auto order = [&](const QString &tradeNo, const QString &to) {
            return QStringLiteral(R"(out_trade_no="%1"&subject="账户充值"&total_fee="12.50"&notify_url="%2")")
                .arg(tradeNo, to);
        };
        DesktopPaymentClient client;
        QStringList results;
        const auto pay = [&](const QString &orderString) {
            client.payOrder(orderString, QStringLiteral("quelt"), this,
                [&](const QVariantMap &r) { results << r.value("resultStatus").toString(); });
            // Every payment waits the 500 ms settle time before tapping the pay button.
            m_driver->advance(500);
            QVERIFY(m_driver->tap(QStringLiteral("确认付款")));
        };
        pay(order("W1", address));
        if (address == notice) {
            // Only when the notice reaches the fake server are its fields checked: the trade
            // number, the fee as given and a success trade status.
            QVERIFY(m_driver->waitFor([&] { return server.requestsFor("alipayNotify").size() == 1; }));
            const BackendFake::RecordedRequest sent = server.requestsFor("alipayNotify").first();
            QCOMPARE(sent.params.value("out_trade_no"), QStringLiteral("W1"));
            QCOMPARE(sent.params.value("total_fee"), QStringLiteral("12.50"));
            QCOMPARE(sent.params.value("trade_status"), QStringLiteral("TRADE_SUCCESS"));
        }
        // Until the notice is answered the payment is not: a notice nobody answers fails once its time is up.
        if (merchant == "no answer") {
            // No result arrives in 200 ms of real waiting. The manual clock is then moved to one
            // millisecond short of kNoticeTimeoutMs, where the order is still pending, and the
            // final millisecond fails it.
            QVERIFY(!m_driver->waitFor([&] { return !results.isEmpty(); }, 200));
            m_driver->advance(DesktopPaymentClient::kNoticeTimeoutMs - 1);
            QVERIFY(results.isEmpty());
            QCOMPARE(client.pendingCount(), 1);
            m_driver->advance(1);
        }
        QVERIFY(m_driver->waitFor([&] { return !results.isEmpty(); }));
        QCOMPARE(results, QStringList { status });
        QCOMPARE(client.pendingCount(), 0);

        // A second order to the working address still pays, so a failed notice does not block the
        // next payment.
        pay(order("W2", notice));
        QVERIFY(m_driver->waitFor([&] { return results.size() == 2; }));
        QCOMPARE(results.last(), QStringLiteral("9000"));
        QCOMPARE(server.requestsFor("alipayNotify").last().params.value("out_trade_no"), QStringLiteral("W2"));
    }

    void weChatIsNotInstalled()
    {
        DesktopWeChatClient client;
        // On the desktop this client reports no app installed, and sendPayReq returns false for
        // the sample request.
        QVERIFY(!client.isWXAppInstalled());
        QVERIFY(!client.sendPayReq("1900000109", "wx201410272009395522657a690389285100",
            "5K8264ILTKCH16CQ2502SI8ZNMTM67VS", 1412000000, "Sign=WXPay", "C380BEC2BFD727A4B6845133519F3AD6"));
    }

    void weChatReturnUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("claimed");
        QTest::addColumn<bool>("isPay");
        QTest::addColumn<int>("errCode");
        QTest::newRow("paid") << "wx0123abcd://pay/?returnKey=&ret=0" << true << true << 0;
        // The scheme is matched to the app id regardless of case, as the upper-case row shows. For
        // pay responses, ret becomes errCode.
        QTest::newRow("user cancelled") << "WX0123ABCD://pay/?returnKey=&ret=-2" << true << true << -2;
        // A non-pay host on the app's scheme is still claimed, as a non-pay response with errCode
        // -1.
        QTest::newRow("other response") << "wx0123abcd://oauth?code=x&state=y" << true << false << -1;
        // Another scheme is not claimed and calls nothing.
        QTest::newRow("payment client's url") << "quelt://safepay/?resultStatus=9000" << false << false << 0;
    }

    void weChatReturnUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, claimed);
        QFETCH(bool, isPay);
        QFETCH(int, errCode);
        DesktopWeChatClient client;
        client.setAppId(QStringLiteral("wx0123abcd"));
        QList<BaseResp> responses;
        QCOMPARE(client.handleOpenURL(QUrl(url), [&](const BaseResp &r) { responses << r; }), claimed);
        QCOMPARE(responses.size(), claimed ? 1 : 0);
        if (claimed) {
            QCOMPARE(responses.first().type == BaseResp::Type::PayResp, isPay);
            QCOMPARE(responses.first().errCode, errCode);
        }
    }

    void shareSheetListsTargetsInOrder()
    {
        DesktopShareService service;
        // Only the text is set here. The sheet lists its targets in a fixed order, ending with a
        // cancel button.
        auto outcome = share(service, { QStringLiteral("望京站"), {}, {}, {} });
        const auto sheet = m_driver->alert();
        QVERIFY(sheet);
        QCOMPARE(sheet->buttons, (QStringList { "微信好友", "QQ", "微信朋友圈", "短信", "取消" }));
        // Cancelling answers once with Cancel and removes the sheet.
        QVERIFY(m_driver->tapAlertButton(QStringLiteral("取消")));
        m_driver->advance(0);
        QCOMPARE(outcome->calls, 1);
        QCOMPARE(outcome->state, ShareService::State::Cancel);
        QCOMPARE(m_driver->alertCount(), 0);
    }

    void shareCopiesTextToClipboard_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("notice");
        const QString wechat = QStringLiteral("分享内容已复制，可粘贴到微信");
        QTest::newRow("wechat session") << QStringLiteral("微信好友") << int(ShareService::Platform::WeChatSession)
                                        << wechat;
        QTest::newRow("qq") << QStringLiteral("QQ") << int(ShareService::Platform::QQ)
                            << QStringLiteral("分享内容已复制，可粘贴到QQ");
        QTest::newRow("wechat timeline") << QStringLiteral("微信朋友圈") << int(ShareService::Platform::WeChatTimeline)
                                         << wechat;
    }

    void shareCopiesTextToClipboard()
    {
        QFETCH(QString, target);
        QFETCH(int, platform);
        QFETCH(QString, notice);
        // Seeding the clipboard shows that the copied text replaces what was there.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        DesktopShareService service;
        auto outcome = share(service,
            { QStringLiteral("望京站 交流慢充桩数量2 直流快充桩数量3"), QStringLiteral("Ampora"),
                QStringLiteral("http://example.com/app"), {} });
        QVERIFY(m_driver->tap(target));
        m_driver->advance(0);
        // The copy is the text and the URL on separate lines. The content's second field is not
        // copied.
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QStringLiteral("望京站 交流慢充桩数量2 直流快充桩数量3\nhttp://example.com/app"));
        QCOMPARE(outcome->calls, 1);
        QCOMPARE(outcome->state, ShareService::State::Success);
        QCOMPARE(int(outcome->platform), platform);
        QVERIFY(m_driver->isVisible(notice));
        // The notice is brief: it goes by itself.
        m_driver->advance(2000);
        QVERIFY(!m_driver->isVisible(notice));
    }

    void shareBySmsOpensSmsLink_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("notice");
        QTest::newRow("opened") << true << int(ShareService::State::Success) << QString();
        QTest::newRow("nothing takes sms:")
            << false << int(ShareService::State::Fail) << QStringLiteral("无法打开短信");
    }

    void shareBySmsOpensSmsLink()
    {
        QFETCH(bool, opens);
        QFETCH(int, state);
        QFETCH(QString, notice);
        QList<QUrl> opened;
        // The handler records each URL SystemOpener is asked to open and returns the row's answer
        // for it.
        SystemOpener::setHandler([&](const QUrl &url) {
            opened << url;
            return opens;
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        DesktopShareService service;
        // The text holds an & and a URL with its own query, so the sms: body must be encoded for
        // it to decode back whole.
        const QString text = QStringLiteral("望京站 & 充电 http://example.com/app?a=1");
        auto outcome = share(service, { text, {}, QStringLiteral("http://example.com/app?a=1"), {} });
        QVERIFY(m_driver->tap(QStringLiteral("短信")));
        m_driver->advance(0);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().scheme(), QStringLiteral("sms"));
        QCOMPARE(QUrlQuery(opened.first()).queryItemValue("body", QUrl::FullyDecoded), text);
        QCOMPARE(int(outcome->state), state);
        QCOMPARE(outcome->platform, ShareService::Platform::SMS);
        // Unlike the other targets, SMS leaves the clipboard untouched.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // An opened link speaks for itself; only the failure is told.
        const ProgressHud *hud = ProgressHud::hudFor(m_window.get());
        QCOMPARE(hud ? hud->labelText() : QString(), notice);
        if (hud)
            QVERIFY(m_driver->isVisible(notice));
    }

    void shareCallbackUrls()
    {
        DesktopShareService service;
        // URLs on the share host are claimed, while payment URLs are left for the payment client.
        QVERIFY(service.handleOpenURL(QUrl("quelt://share?platform=qq&state=success")));
        QVERIFY(!service.handleOpenURL(QUrl("quelt://safepay/?resultStatus=9000")));
    }

    void pushRegistersLocallyAndDeliversToHandler()
    {
        DesktopPushService push;
        QList<QByteArray> tokens;
        connect(
            &push, &PushService::didRegisterForRemoteNotifications, this, [&](const QByteArray &t) { tokens << t; });
        push.registerForRemoteNotifications(PushService::Badge | PushService::Sound | PushService::Alert, {});
        // The token is not delivered synchronously; it arrives after advance(0), 32 bytes long.
        QVERIFY(tokens.isEmpty());
        m_driver->advance(0);
        QCOMPARE(tokens.size(), 1);
        QCOMPARE(tokens.first().size(), 32);
        // There is no registration ID until a token is registered, and registering the same token
        // again keeps the same ID.
        QVERIFY(push.registrationID().isEmpty());
        push.registerDeviceToken(tokens.first());
        const QString id = push.registrationID();
        QVERIFY(!id.isEmpty());
        push.registerDeviceToken(tokens.first());
        QCOMPARE(push.registrationID(), id);

        auto context = std::make_unique<QObject>();
        QList<QVariantMap> received;
        // The handler is tied to context, so once context is destroyed, delivered payloads reach
        // no one.
        push.setNotificationHandler(context.get(), [&](const QVariantMap &userInfo) { received << userInfo; });
        const QVariantMap payload { { "aps",
            QVariantMap { { "alert", QStringLiteral("充电已完成") }, { "badge", 3 } } } };
        push.deliver(payload);
        QCOMPARE(received, QList<QVariantMap> { payload });
        // deliverJson parses the text into the same map form. For text that is not JSON it returns
        // false and delivers nothing.
        QVERIFY(push.deliverJson(R"({"aps":{"alert":"你好"}})"));
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.last().value("aps").toMap().value("alert").toString(), QStringLiteral("你好"));
        QVERIFY(!push.deliverJson("not json"));
        QCOMPARE(received.size(), 2);

        context.reset();
        push.deliver(payload);
        QCOMPARE(received.size(), 2);
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
