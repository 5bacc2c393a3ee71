#include "charging/LoggedIn.h"
#include "charging/WritePwdView.h"
#include "foundation/Money.h"
#include "services/DesktopPaymentClient.h"
#include "ui/ProgressHud.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

Q_DECLARE_METATYPE(BackendFake::Reply)

namespace {
const QString kWallet = QStringLiteral("我的钱包");
const QString kChargeCode = QStringLiteral("预购充电码");
const QString kAlipay = QStringLiteral("支付宝支付");
const QString kBalance = QStringLiteral("账户余额");
} // namespace

// The two pages where an amount is typed and paid: the wallet's top-up and the charge-code purchase.
class TestMoneyPages : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }

    static QString fieldOf(const QString &page)
    {
        return page == kWallet ? QStringLiteral("amountField") : QStringLiteral("writeTextField");
    }
    static QString confirmOf(const QString &page)
    {
        return page == kWallet ? QStringLiteral("确认充值") : QStringLiteral("确认付款");
    }
    // The order request the way makes on the page.
    static QString orderOf(const QString &page, const QString &way)
    {
        if (page == kWallet)
            return QStringLiteral("getAcountRechargeOrders");
        return way == kAlipay ? QStringLiteral("getAcountNoCardChargingOrders")
                              : QStringLiteral("insertPrechargeOrder");
    }
    QString shown(const QString &page) { return qobject_cast<QLineEdit *>(d().find(fieldOf(page)))->text(); }
    int popups()
    {
        const auto all = d().window()->findChildren<WritePwdView *>();
        return int(std::count_if(all.begin(), all.end(), [](WritePwdView *v) { return v->isVisible(); }));
    }
    bool hudShown()
    {
        const auto huds = d().window()->findChildren<ProgressHud *>();
        return std::any_of(huds.begin(), huds.end(), [](ProgressHud *hud) { return hud->isVisible(); });
    }
    int sent(const QString &methodName) { return int(backend().requestsFor(methodName).size()); }
    // The payment way whose row carries the chosen mark.
    QString chosenWay(const QString &page)
    {
        const QString mark = page == kWallet ? QStringLiteral("xuanzhongImg") : QStringLiteral("xianshiImg");
        for (QWidget *shownMark : d().findAll(mark))
            for (QLabel *label : shownMark->parentWidget()->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    return label->text();
        return {};
    }
    static QString otherWayOf(const QString &page, const QString &way)
    {
        if (page == kWallet)
            return QStringLiteral("Zintra支付");
        return way == kAlipay ? kBalance : kAlipay;
    }
    // What the first order of the way carried as its amount.
    QJsonValue ordered(const QString &page, const QString &way)
    {
        return backend().requestsFor(orderOf(page, way)).first().json.value("money");
    }
    // Once the confirmation went through: the pay password into the popup, for the balance, then the order.
    void payThrough(const QString &page, const QString &way)
    {
        if (way == kBalance) {
            QVERIFY(d().waitFor([&] { return popups() == 1; }));
            QVERIFY(d().type("WritePayTF", "246810"));
            QVERIFY(d().tap("submitButton"));
        }
        QVERIFY(d().waitFor([&] { return sent(orderOf(page, way)) == 1; }));
    }

    // Logged in, through the tab that leads to the page.
    void open(const QString &page)
    {
        launchLoggedIn(*h);
        if (page == kWallet) {
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap(kWallet));
            QVERIFY(d().waitFor([&] { return sent("queryDefaultOrderBalanceInfo") == 1 && !hudShown(); }));
        } else {
            QVERIFY(d().tap("充电"));
            QVERIFY(d().tap(kChargeCode));
        }
        QCOMPARE(d().navigationTitle(), page);
    }
    // Types start into the page's field, then goes through the steps at the caret. A step it does not know fails
    // the test rather than leave the field as it was.
    bool edit(const QString &page, const QString &start, const QStringList &steps)
    {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const QMap<QString, Key> keys {
            { "ctrl+v", { Qt::Key_V, Qt::ControlModifier } },
            { "undo", { Qt::Key_Z, Qt::ControlModifier } },
            { "redo", { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier } },
            { "left", { Qt::Key_Left, Qt::NoModifier } },
            { "shift+right", { Qt::Key_Right, Qt::ShiftModifier } },
            { "home", { Qt::Key_Home, Qt::NoModifier } },
            { "backspace", { Qt::Key_Backspace, Qt::NoModifier } },
            { "delete", { Qt::Key_Delete, Qt::NoModifier } },
        };
        if (!d().type(fieldOf(page), start))
            return false;
        for (const QString &step : steps) {
            const QString arg = step.section(u':', 1);
            if (const auto key = keys.constFind(step); key != keys.cend()) {
                d().pressKey(key->key, key->modifiers);
            } else if (step.startsWith("type:")) {
                if (!d().typeHere(arg))
                    return false;
            } else if (step.startsWith("copy:")) {
                QGuiApplication::clipboard()->setText(arg);
            } else if (step.startsWith("menu:")) {
                if (!d().chooseFromMenu(d().find(fieldOf(page)), arg))
                    return false;
            } else {
                qWarning("unknown step \"%s\"", qPrintable(step));
                return false;
            }
        }
        return true;
    }
    void choose(const QString &way)
    {
        QVERIFY(d().tap(way));
        d().advance(3000);
    }
    void confirm(const QString &page, int ms = 200)
    {
        QVERIFY(d().tap(confirmOf(page)));
        d().advance(ms);
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        backend().setDefault(
            "queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balanceIos", "100.00" } }));
        backend().setDefault("getTokenStr", BackendFake::ok(QJsonArray { QJsonObject { { "token", "tok-1" } } }));
        const auto order = BackendFake::ok(QJsonObject { { "alipayorderinfo", "order=1" }, { "verifyCode", "70001" } });
        backend().setDefault("getAcountRechargeOrders", order);
        backend().setDefault("getAcountNoCardChargingOrders", order);
        backend().setDefault("insertPrechargeOrder",
            BackendFake::ok(QJsonObject { { "verifyCode", "61234567" }, { "balance", "90.00" } }));
    }
    void cleanup() { h.reset(); }

    // Whatever way an edit comes, the field holds only what keys could make: one point, two decimals.
    void amountFieldHoldsWhatKeysCouldMake_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("after");
        struct Case {
            const char *name;
            QString start;
            QStringList steps;
            QString after;
        };
        const QStringList undone { "backspace", "backspace", "undo" };
        const QStringList undoneFromTheMenu { "backspace", "backspace", "menu:撤消" };
        const QList<Case> cases {
            { "paste of a third decimal", "1", { "copy:0.999", "ctrl+v" }, "1" },
            { "paste of three decimals", "12", { "copy:.345", "ctrl+v" }, "12" },
            { "paste of a second point", "6", { "copy:1.2.3", "ctrl+v" }, "6" },
            { "paste from the menu", "12", { "copy:.345", "menu:粘贴" }, "12" },
            { "paste of two decimals", "12", { "copy:.34", "ctrl+v" }, "12.34" },
            { "undone, then a point", "1.5", undone + QStringList { "type:." }, "1.5" },
            { "undone, then digits", "1.5", undone + QStringList { "type:99" }, "1.59" },
            { "undone from the menu, then a point", "1.5", undoneFromTheMenu + QStringList { "type:." }, "1.5" },
            { "undone from the menu, then digits", "1.5", undoneFromTheMenu + QStringList { "type:99" }, "1.59" },
            { "a digit between, undone twice, then a point", "1.5",
                { "backspace", "backspace", "type:2", "undo", "undo", "type:." }, "1.5" },
            { "point put back by an undo, digits behind it", "12.5", { "left", "backspace", "undo", "type:678" },
                "12.65" },
            { "redone, then a point", "1.5", { "undo", "redo", "type:." }, "1.5" },
            { "redone from the menu, then digits", "1.5", { "menu:撤消", "menu:重做", "type:99" }, "1.59" },
            { "a point typed over the selected \".2\" of \".25\"", "5.25",
                { "home", "delete", "shift+right", "shift+right", "type:." }, ".25" },
            { "a digit typed over the selected \".2\" of \".25\"", "5.25",
                { "home", "delete", "shift+right", "shift+right", "type:7" }, "75" },
        };
        for (const QString &page : { kWallet, kChargeCode })
            for (const Case &c : cases)
                QTest::addRow("%s, %s", qPrintable(page), c.name) << page << c.start << c.steps << c.after;
    }
    void amountFieldHoldsWhatKeysCouldMake()
    {
        QFETCH(QString, page);
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, after);
        open(page);
        QVERIFY(edit(page, start, steps));
        QCOMPARE(shown(page), after);
    }

    // The order carries the amount that was checked: what the field showed then, with two decimals at most.
    void orderCarriesTheCheckedAmount_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("meanwhile"); // an amount button tapped once the purchase is under way
        QTest::addColumn<QString>("money");
        const QStringList undone { "backspace", "backspace", "type:2", "undo", "undo", "type:99" };
        QTest::newRow("top-up") << kWallet << kAlipay << "1.5" << undone << ""
                                << "1.59";
        QTest::newRow("charge code, Alipay") << kChargeCode << kAlipay << "1.5" << undone << ""
                                             << "1.59";
        QTest::newRow("charge code, balance") << kChargeCode << kBalance << "1.5" << undone << ""
                                              << "1.59";
        QTest::newRow("charge code, amount changed under the popup")
            << kChargeCode << kBalance << "12.34" << QStringList() << "50"
            << "12.34";
    }
    void orderCarriesTheCheckedAmount()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, meanwhile);
        QFETCH(QString, money);
        open(page);
        QVERIFY(edit(page, start, steps));
        if (meanwhile.isEmpty())
            QCOMPARE(shown(page), money);
        choose(way);
        confirm(page);
        if (way == kBalance) {
            QVERIFY(d().waitFor([&] { return popups() == 1; }));
            if (!meanwhile.isEmpty())
                QVERIFY(d().tap(meanwhile));
            QVERIFY(d().type("WritePayTF", "246810"));
            QVERIFY(d().tap("submitButton"));
        }
        const QString order = orderOf(page, way);
        QVERIFY(d().waitFor([&] { return sent(order) == 1; }));
        const QJsonValue carried = backend().requestsFor(order).first().json.value("money");
        // The balance purchase sends the amount as text, the Alipay orders as a number.
        QCOMPARE(carried.isString(), way == kBalance);
        QCOMPARE(Money::of(carried).decimalText(), Money::of(money).decimalText());
        if (carried.isString())
            QCOMPARE(carried.toString(), money);
    }

    // From the token request until the popup is cancelled, the order is answered or a request fails, another
    // confirmation starts nothing.
    void onePurchaseUnderWayAtATime_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::newRow("top-up") << kWallet << kAlipay;
        QTest::newRow("charge code, Alipay") << kChargeCode << kAlipay;
        QTest::newRow("charge code, balance") << kChargeCode << kBalance;
    }
    void onePurchaseUnderWayAtATime()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        // Until its order is asked for, nothing covers the page: a token that does not come keeps it open.
        BackendFake::Reply unanswered;
        unanswered.never = true;
        if (way == kAlipay)
            backend().enqueue("getTokenStr", unanswered);
        open(page);
        QVERIFY(d().type(fieldOf(page), "12.34"));
        choose(way);
        confirm(page, 300);
        confirm(page);
        QVERIFY(d().waitFor([&] { return sent("getTokenStr") == 1; }));
        if (way == kBalance) {
            QVERIFY(d().waitFor([&] { return popups() == 1; }));
            confirm(page);
        }
        QVERIFY(!d().waitFor([&] { return sent("getTokenStr") > 1 || popups() > 1; }, 300));
        if (way == kBalance) {
            QVERIFY(d().type("WritePayTF", "246810"));
            QVERIFY(d().tap("submitButton"));
            QVERIFY(d().waitFor([&] { return d().topScreenName() == "PayResultViewController"; }));
            QCOMPARE(sent("insertPrechargeOrder"), 1);
        }
        QCOMPARE(sent("getTokenStr"), 1);
    }

    // Every end of a purchase lets the next confirmation through.
    void nextConfirmationAfterThePurchaseEnded_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::addColumn<BackendFake::Reply>("token");
        QTest::addColumn<BackendFake::Reply>("order");
        QTest::addColumn<QString>("end"); // what the person then taps
        const auto token = BackendFake::ok(QJsonArray { QJsonObject { { "token", "tok-1" } } });
        const auto refused = BackendFake::json(QJsonObject { { "result", "0" }, { "message", "下单失败" } });
        const auto failed = BackendFake::json(QJsonObject {}, 500);
        QTest::newRow("top-up, token failed") << kWallet << kAlipay << failed << refused << "";
        QTest::newRow("top-up, order refused") << kWallet << kAlipay << token << refused << "确定";
        QTest::newRow("charge code, popup cancelled") << kChargeCode << kBalance << token << refused << "cancelButton";
        QTest::newRow("charge code, purchase refused") << kChargeCode << kBalance << token << refused << "submitButton";
        QTest::newRow("charge code, order failed") << kChargeCode << kAlipay << token << failed << "";
        const auto order = BackendFake::ok(QJsonObject { { "alipayorderinfo", "order=1" }, { "verifyCode", "70001" } });
        QTest::newRow("top-up, order failed") << kWallet << kAlipay << token << failed << "";
        QTest::newRow("top-up, paid") << kWallet << kAlipay << token << order << "paid";
        QTest::newRow("top-up, payment cancelled") << kWallet << kAlipay << token << order << "cancelled";
        QTest::newRow("charge code, token failed") << kChargeCode << kBalance << failed << refused << "";
        QTest::newRow("charge code, paid") << kChargeCode << kAlipay << token << order << "paid";
        QTest::newRow("charge code, payment cancelled") << kChargeCode << kAlipay << token << order << "cancelled";
    }
    void nextConfirmationAfterThePurchaseEnded()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        QFETCH(BackendFake::Reply, token);
        QFETCH(BackendFake::Reply, order);
        QFETCH(QString, end);
        backend().enqueue("getTokenStr", token);
        backend().enqueue(orderOf(page, way), order);
        open(page);
        QVERIFY(d().type(fieldOf(page), "10"));
        choose(way);
        confirm(page);
        if (end == "确定") {
            QVERIFY(d().waitFor([&] { return d().alert().has_value(); }));
            QVERIFY(d().tapAlertButton(end));
        } else if (end == "paid" || end == "cancelled") {
            QVERIFY(d().waitFor([&] { return h->payment().pendingCount() == 1; }));
            QVERIFY(h->payment().finish(end == "paid" ? "9000" : "6001"));
            d().advance(0);
            // A charge code bought is shown on its own page, which leads back.
            if (page == kChargeCode && end == "paid")
                QVERIFY(d().tap("返回"));
            else
                QVERIFY(d().tapAlertButton("确定"));
        } else if (!end.isEmpty()) {
            QVERIFY(d().waitFor([&] { return popups() == 1; }));
            QVERIFY(d().tap(end));
            // The refusal's toast stands over the page until the clock moves on.
            if (end == "submitButton")
                QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("支付密码错误"); }));
        }
        d().advance(3000);
        QCOMPARE(d().navigationTitle(), page);
        // The amount, its buttons and the payment ways work again; a failure shows nothing, so the person taps until
        // the page answers.
        QVERIFY(d().waitFor([&] { return d().tap("20") && shown(page) == "20"; }));
        QVERIFY(d().type(fieldOf(page), "."));
        QCOMPARE(shown(page), QStringLiteral("20."));
        choose(otherWayOf(page, way));
        QCOMPARE(chosenWay(page), otherWayOf(page, way));
        choose(way);
        QCOMPARE(chosenWay(page), way);
        // A failure shows nothing: the person presses again until something happens.
        for (int i = 0; i < 20 && sent("getTokenStr") < 2; ++i) {
            confirm(page);
            d().waitFor([&] { return sent("getTokenStr") == 2; }, 250);
        }
        QCOMPARE(sent("getTokenStr"), 2);
    }

    // From the confirmation until the payment is answered, the amount buttons, the field and the payment ways change
    // nothing, whatever the purchase waits for, another confirmation starts nothing, and what is ordered is the
    // amount on screen.
    void purchaseUnderWayTakesNoChange_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("stage"); // what the purchase waits for
        QTest::addColumn<QString>("change");
        // Where typing and undo go: "field" when a tap reaches it, "field by Tab" under the progress, "pay password"
        // where the popup keeps the keyboard.
        QTest::addColumn<QString>("keysTo");
        struct Stage {
            QString page;
            QString way;
            const char *stage;
            const char *keysTo;
        };
        const QList<Stage> stages {
            { kWallet, kAlipay, "token", "field" },
            { kWallet, kAlipay, "order", "field by Tab" },
            { kWallet, kAlipay, "payment", "field" },
            { kChargeCode, kAlipay, "token", "field" },
            { kChargeCode, kAlipay, "order", "field by Tab" },
            { kChargeCode, kAlipay, "payment", "field" },
            { kChargeCode, kBalance, "token", "field" },
            { kChargeCode, kBalance, "pay password", "pay password" },
        };
        const QMap<QString, QString> where { { "field", "" }, { "field by Tab", ", the field reached by Tab" },
            { "pay password", " in the pay password field" } };
        for (const Stage &s : stages) {
            for (const QString &change : { QStringLiteral("amount button"), "typing" + where[s.keysTo],
                     "undo" + where[s.keysTo], QStringLiteral("another way") })
                QTest::addRow("%s, %s, during the %s wait, %s", qPrintable(s.page), qPrintable(s.way), s.stage,
                    qPrintable(change))
                    << s.page << s.way << s.stage << change << QString(s.keysTo);
        }
    }
    void purchaseUnderWayTakesNoChange()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        QFETCH(QString, stage);
        QFETCH(QString, change);
        QFETCH(QString, keysTo);
        // A reply that keeps the purchase waiting while the person acts.
        const auto late = [&](const QString &methodName) {
            BackendFake::Reply reply = methodName == "getTokenStr"
                ? BackendFake::ok(QJsonArray { QJsonObject { { "token", "tok-1" } } })
                : BackendFake::ok(QJsonObject { { "alipayorderinfo", "order=1" }, { "verifyCode", "70001" } });
            reply.delayMs = 1500;
            backend().enqueue(methodName, reply);
        };
        if (stage == "token")
            late("getTokenStr");
        else if (stage == "order")
            late(orderOf(page, way));
        open(page);
        choose(way);
        QVERIFY(d().type(fieldOf(page), "10"));
        confirm(page);
        QVERIFY(d().waitFor([&] { return sent("getTokenStr") == 1; }));
        if (stage == "order")
            QVERIFY(d().waitFor([&] { return sent(orderOf(page, way)) == 1; }));
        else if (stage == "payment")
            QVERIFY(d().waitFor([&] { return h->payment().pendingCount() == 1; }));
        else if (stage == "pay password")
            QVERIFY(d().waitFor([&] { return popups() == 1; }));

        // As a person does: what may be covered is tapped all the same. Every step is done, or the row fails.
        if (change == "amount button") {
            QVERIFY(d().tap("50"));
        } else if (change == "another way") {
            QVERIFY(d().tap(otherWayOf(page, way)));
        } else {
            // The field is tapped for the keys. Where the progress covers it the tap is the progress's, and Tab
            // brings the keyboard to the field; the pay-password popup keeps the keyboard in its own field.
            QWidget *field = d().find(fieldOf(page));
            QCOMPARE(d().type(fieldOf(page), QString()), keysTo == "field");
            // On its way Tab passes the page's buttons (the wallet's bills button and its amounts).
            for (int i = 0; keysTo == "field by Tab" && QApplication::focusWidget() != field && i < 10; ++i)
                d().pressKey(Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(),
                keysTo == "pay password" ? QStringLiteral("WritePayTF") : fieldOf(page));
            if (change.startsWith("typing"))
                QVERIFY(d().typeHere("5"));
            else
                d().pressKey(Qt::Key_Z, Qt::ControlModifier); // the keys that made the amount, taken back
        }
        confirm(page);
        // All of it came while the purchase still waited there.
        if (stage == "token")
            QVERIFY(popups() == 0 && sent(orderOf(page, way)) == 0);
        else if (stage == "order")
            QVERIFY(h->payment().orders().isEmpty());
        QCOMPARE(shown(page), QStringLiteral("10"));
        QCOMPARE(chosenWay(page), way);

        payThrough(page, way);
        if (way == kAlipay)
            QVERIFY(d().waitFor([&] { return h->payment().pendingCount() == 1; }));
        QCOMPARE(Money::of(ordered(page, way)).decimalText(), QStringLiteral("10"));
        QCOMPARE(sent("getTokenStr"), 1);
        QCOMPARE(h->payment().orders().size(), way == kAlipay ? 1 : 0);
    }

    // A point at either end of the field is no part of the amount: the order carries digits with at most two
    // decimals behind a point (".5" is ordered as 0.5, "5." as 5), on every way.
    void amountIsOrderedInItsPlainForm_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("money"); // the Alipay orders carry a number, the balance purchase a text
        const QStringList pointInFront { "home", "delete" };
        struct Way {
            const char *name;
            QString page;
            QString way;
        };
        for (const Way &w : { Way { "top-up", kWallet, kAlipay }, Way { "charge code, Alipay", kChargeCode, kAlipay },
                 Way { "charge code, balance", kChargeCode, kBalance } }) {
            const bool text = w.way == kBalance && w.page == kChargeCode;
            QTest::addRow("%s, point in front", w.name)
                << w.page << w.way << "5.5" << pointInFront << ".5" << (text ? QJsonValue("0.5") : QJsonValue(0.5));
            QTest::addRow("%s, point at the end", w.name)
                << w.page << w.way << "5." << QStringList() << "5." << (text ? QJsonValue("5") : QJsonValue(5));
        }
    }
    void amountIsOrderedInItsPlainForm()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        QFETCH(QJsonValue, money);
        open(page);
        QVERIFY(edit(page, start, steps));
        QCOMPARE(shown(page), field);
        choose(way);
        confirm(page);
        payThrough(page, way);
        QCOMPARE(ordered(page, way), money);
        // As it went out, in the request's own JSON text.
        static const QRegularExpression moneyInJson(QStringLiteral("\"money\"\\s*:\\s*\"?([^\",\\s}]*)"));
        const QString json = backend().requestsFor(orderOf(page, way)).first().params.value("jsonString");
        const QRegularExpressionMatch sent = moneyInJson.match(json);
        QVERIFY2(sent.hasMatch(), qPrintable(json));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(\\.\\d{1,2})?$")).match(sent.captured(1)).hasMatch(),
            qPrintable(json));
    }

    // The merchant's server stopped: the desktop payment sheet's notice cannot be delivered, so the payment fails
    // ("支付失败"), nothing is bought and the balance is not read again; the next confirmation pays.
    void paymentWithTheNoticeLostFails_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("top-up") << kWallet;
        QTest::newRow("charge code") << kChargeCode;
    }
    void paymentWithTheNoticeLostFails()
    {
        QFETCH(QString, page);
        DesktopPaymentClient desktop;
        PaymentClient::setShared(&desktop);
        const auto restore = qScopeGuard([&] { PaymentClient::setShared(&h->payment()); });
        QString stopped;
        {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
            stopped = QStringLiteral("http://127.0.0.1:%1").arg(gone.serverPort());
        }
        const auto orderTo = [](const QString &base, const char *tradeNo) {
            return BackendFake::ok(QJsonObject {
                { "alipayorderinfo",
                    QStringLiteral(R"(out_trade_no="%1"&subject="充值"&total_fee="30.00"&notify_url="%2)"
                                   R"(/portal/vomiraAppServcie/rest/servcie/getAppInfo?methodName=alipayNotify")")
                        .arg(QLatin1String(tradeNo), base) },
                { "verifyCode", "70001" } });
        };
        const QString order = orderOf(page, kAlipay);
        backend().enqueue(order, orderTo(stopped, "W1"));
        backend().enqueue(order, orderTo(backend().baseUrl().toString(), "W2"));
        backend().setDefault("alipayNotify", BackendFake::ok(QJsonArray()));
        open(page);
        const int balanceReads = sent("queryDefaultOrderBalanceInfo");
        QVERIFY(d().type(fieldOf(page), "30"));
        choose(kAlipay);
        const auto payOnTheSheet = [&] {
            confirm(page);
            // The sheet's "确认付款" is found before the charge-code page's own.
            QVERIFY(d().waitFor([&] { return desktop.pendingCount() == 1; }));
            QVERIFY(d().tap(QStringLiteral("确认付款")));
            QVERIFY(d().waitFor(
                [&] { return d().alert().has_value() || d().topScreenName() == "PayResultViewController"; }));
        };
        payOnTheSheet();
        QVERIFY(d().alert());
        QCOMPARE(d().alert()->message, QStringLiteral("支付失败"));
        QVERIFY(d().tapAlertButton(QStringLiteral("确定")));
        d().advance(1000);
        QCOMPARE(d().navigationTitle(), page);
        QCOMPARE(sent("queryDefaultOrderBalanceInfo"), balanceReads);
        if (page == kWallet)
            QVERIFY(d().isVisible(QStringLiteral("100.00")));

        payOnTheSheet();
        QCOMPARE(sent(order), 2);
        QCOMPARE(backend().requestsFor("alipayNotify").size(), 1);
        QCOMPARE(backend().requestsFor("alipayNotify").first().params.value("out_trade_no"), QStringLiteral("W2"));
        if (page == kWallet) {
            QCOMPARE(d().alert()->message, QStringLiteral("支付成功"));
            backend().setDefault(
                "queryDefaultOrderBalanceInfo", BackendFake::ok(QJsonObject { { "balance", "130.00" } }));
            QVERIFY(d().tapAlertButton(QStringLiteral("确定")));
            QVERIFY(d().waitFor([&] { return d().isVisible(QStringLiteral("130.00")); }));
        } else {
            QCOMPARE(d().topScreenName(), QStringLiteral("PayResultViewController"));
        }
    }
};

QTEST_MAIN(TestMoneyPages)
#include "tst_moneypages.moc"
