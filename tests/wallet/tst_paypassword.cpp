/*
 * Drives the pay-password screens through an app harness to check when the settings list lets the
 * user onto the set and reset pages, what each page rejects before any request goes out, and how
 * each page reacts to backend replies. Each test starts a fresh harness and sets the session flags
 * it relies on. It then opens the settings list and queues the fake backend's replies before the
 * tap that sends each request. It checks toasts, titles, navigation depth and the requests that
 * were recorded.
 */
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "wallet/PayTotalViewController.h"

#include <QtTest>

// The pay-password page, the settings list with its gate, and the reset page.
class TestPayPassword : public QObject {
    Q_OBJECT
private:
    // Built in init and destroyed in cleanup, so each test function and data row gets a harness
    // with its own backend queue and recorded requests.
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }
    // Returns a shared instance that outlives each harness, so every test writes the flags it
    // depends on rather than trusting what an earlier test left behind.
    KvSimpleManager *session() { return KvSimpleManager::sharedInstance(); }

    // The two flags are written before the list is pushed, so the gate reads them when a row is
    // tapped; the title check confirms the list is on top before the caller goes on.
    void openSettingsList(const QString &isRealname, const QString &paypwdsucc)
    {
        session()->isRealname = isRealname;
        session()->paypwdsucc = paypwdsucc;
        QVERIFY(d().tap("我的"));
        d().topScreen()->navigationController()->pushViewController(new PayTotalViewController, false);
        QCOMPARE(d().navigationTitle(), QStringLiteral("支付密码设置"));
    }
    // Looks a control up by object name so the tests can read its current title and enabled state,
    // which the text-based tap helpers do not expose.
    Button *button(const QString &name) { return qobject_cast<Button *>(d().find(name)); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->launch();
        h->relaunch();
        // The settings pages work from this logged-in session, and the reset and verification
        // pages show this mobile number.
        session()->setIsLogin(true);
        session()->mobile = QStringLiteral("13800138000");
    }
    void cleanup() { h.reset(); }

    // An empty toast marks a row the gate lets through; the other rows must stay on the list with
    // a refusal toast.
    void settingsGate_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("isRealname");
        QTest::addColumn<QString>("paypwdsucc");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("title");
        QTest::newRow("reset, none set") << "重置支付密码"
                                         << "1"
                                         << "0"
                                         << "您还没有设置过支付密码"
                                         << "支付密码设置";
        QTest::newRow("reset, set") << "重置支付密码"
                                    << "1"
                                    << "1"
                                    << ""
                                    << "重置支付密码";
        QTest::newRow("set, under review") << "设置支付密码"
                                           << "0"
                                           << "0"
                                           << "您要先进行实名制认证"
                                           << "支付密码设置";
        QTest::newRow("set, already set") << "设置支付密码"
                                          << "1"
                                          << "1"
                                          << "您已经设置过支付密码"
                                          << "支付密码设置";
        QTest::newRow("set, none set") << "设置支付密码"
                                       << "1"
                                       << "0"
                                       << ""
                                       << "支付密码设置";
    }
    // The stack depth is taken before the tap so the result can be checked as relative growth,
    // whatever the harness already had pushed.
    void settingsGate()
    {
        QFETCH(QString, row);
        QFETCH(QString, isRealname);
        QFETCH(QString, paypwdsucc);
        QFETCH(QString, toast);
        QFETCH(QString, title);
        openSettingsList(isRealname, paypwdsucc);
        const int depth = int(d().topScreen()->navigationController()->viewControllers().size());
        QVERIFY(d().tap(row));
        // Gives the push or the toast time to appear before they are read.
        d().advance(500);
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().navigationTitle(), title);
        const bool opened = toast.isEmpty();
        // In "set, none set" the toast is empty and the title stays the list's, yet depth grows by
        // one: the set page carries the same title as the list, so only the depth shows that it
        // opened.
        QCOMPARE(int(d().topScreen()->navigationController()->viewControllers().size()), depth + (opened ? 1 : 0));
    }

    void codeRequestAndItsFailedReply()
    {
        openSettingsList("1", "0");
        QVERIFY(d().tap("设置支付密码"));
        d().advance(500);
        // Queued before the tap because the page sends the request as soon as the button is
        // pressed.
        backend().enqueue(
            "getVerifyCode", BackendFake::json(QJsonObject { { "result", "0" }, { "message", "发送失败" } }));
        QVERIFY(d().tap("发送验证码"));
        // The countdown starts on the tap itself, before the failed reply comes back.
        QCOMPARE(button("sendCode")->currentTitle(), QStringLiteral("60秒后重新获取"));
        QVERIFY(!button("sendCode")->isEnabled());
        // Traced from the session mobile 13800138000: the first three digits, four asterisks, the
        // last four digits, and two leading spaces.
        QCOMPARE(d().find("maskedMobile")->property("text").toString(), QStringLiteral("  138****8000"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("发送失败"); }));
        const auto sent = backend().requestsFor("getVerifyCode");
        QCOMPARE(sent.size(), 1);
        // The set page's code request carries this consType; the reset page sends a different one,
        // checked further down.
        QCOMPARE(sent.first().json.value("consType"), QJsonValue("05"));
        // Once the failed reply arrives the countdown is cancelled and the button can be pressed
        // again, while the page stays on the code step.
        QCOMPARE(button("sendCode")->currentTitle(), QStringLiteral("发送验证码"));
        QVERIFY(button("sendCode")->isEnabled());
        QVERIFY(d().isVisible("verificationButton"));
    }

    void passwordChecks_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("toast");
        QTest::newRow("five characters") << "12345"
                                         << "12345"
                                         << "请输入6位数字";
        QTest::newRow("differ") << "123456"
                                << "123457"
                                << "请保证两次输入的密码相同";
        QTest::newRow("second empty") << "123456"
                                      << ""
                                      << "请设置密码";
        // Six code units, but the number pad keeps the emoji out.
        QTest::newRow("digits and an emoji") << "1234😀"
                                             << "1234😀"
                                             << "请输入6位数字";
    }
    // Both replies are queued so the flow can reach the password step; each row must then be
    // rejected on the device.
    void passwordChecks()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, toast);
        openSettingsList("1", "0");
        QVERIFY(d().tap("设置支付密码"));
        d().advance(500);
        backend().enqueue("getVerifyCode", BackendFake::ok({}, "验证码已发送"));
        backend().enqueue("verifySMSCode", BackendFake::ok({}, "验证成功"));
        QVERIFY(d().tap("发送验证码"));
        QVERIFY(d().waitFor([&] { return d().isVisible("verificationButton"); }));
        d().advance(3000); // the toast takes touches while it stands
        // An empty code goes out as it is.
        QVERIFY(d().tap("verificationButton"));
        QVERIFY(d().waitFor([&] { return d().isVisible("payPassword"); }));
        QCOMPARE(backend().requestsFor("verifySMSCode").first().json.value("smsCode"), QJsonValue(QString()));
        d().advance(3000);
        QVERIFY(d().type("payPassword", first));
        // An empty second value leaves the confirm field untouched, which is how the "second
        // empty" row gets its toast.
        if (!second.isEmpty())
            QVERIFY(d().type("payPasswordAgain", second));
        QVERIFY(d().tap("confirm"));
        QCOMPARE(d().toast(), toast);
        // Zero recorded requests proves the rejection happened locally.
        QCOMPARE(backend().requestsFor("setAlertPayPwd").size(), 0);
    }

    void settingThePasswordOpensTheGate()
    {
        openSettingsList("1", "0");
        QVERIFY(d().tap("设置支付密码"));
        d().advance(500);
        backend().enqueue("getVerifyCode", BackendFake::ok({}, "验证码已发送"));
        backend().enqueue("verifySMSCode", BackendFake::ok({}, "验证成功"));
        backend().enqueue("setAlertPayPwd", BackendFake::ok({}, "设置成功"));
        QVERIFY(d().tap("发送验证码"));
        QVERIFY(d().waitFor([&] { return d().isVisible("verificationButton"); }));
        d().advance(3000);
        QVERIFY(d().type("codeField", "123456"));
        QVERIFY(d().tap("verificationButton"));
        QVERIFY(d().waitFor([&] { return d().isVisible("payPassword"); }));
        d().advance(3000);
        QVERIFY(d().type("payPassword", "654321"));
        QVERIFY(d().type("payPasswordAgain", "654321"));
        QVERIFY(d().tap("confirm"));
        // Success writes the flag back to the session, which is what the gate reads in the "set,
        // already set" row.
        QVERIFY(d().waitFor([&] { return session()->paypwdsucc == QStringLiteral("1"); }));
        QCOMPARE(backend().requestsFor("setAlertPayPwd").first().json.value("payPwd"), QJsonValue("654321"));
        d().advance(500);
        // A depth of one shows the page unwinds past the settings list, back to the first screen.
        QCOMPARE(d().topScreen()->navigationController()->viewControllers().size(), 1);
    }

    void resetChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no code") << ""
                                 << "123456"
                                 << "123456"
                                 << "请输入正确的验证码";
        // A single-character code gets past the code check here, so this row reaches the
        // new-password check.
        QTest::newRow("no password") << "1"
                                     << ""
                                     << ""
                                     << "请输入新密码";
        QTest::newRow("differ") << "1"
                                << "123456"
                                << "123457"
                                << "请保证两次输入的密码相同";
        QTest::newRow("five") << "1"
                              << "12345"
                              << "12345"
                              << "请输入6位数字";
        // The emoji is two UTF-16 code units, so the typed text is six units long; the page still
        // shows the six-digit toast.
        QTest::newRow("digits and an emoji") << "1"
                                             << "1234😀"
                                             << "1234😀"
                                             << "请输入6位数字";
    }
    void resetChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, toast);
        // The flags used here let the gate open the reset page, as in the "reset, set" row.
        openSettingsList("1", "1");
        QVERIFY(d().tap("重置支付密码"));
        d().advance(500);
        // Empty columns leave a field as the page filled it, so each row sets off only the check
        // it names.
        if (!code.isEmpty())
            QVERIFY(d().type("virifyText", code));
        if (!first.isEmpty())
            QVERIFY(d().type("tnewText", first));
        if (!second.isEmpty())
            QVERIFY(d().type("secondText", second));
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), toast);
        QCOMPARE(backend().requestsFor("retrievePayPassword").size(), 0);
    }

    void resetCodeReplies_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("reenabled");
        // With result "0" the button stays disabled while the count runs; without a result field
        // it is enabled again and shows its idle title. The message toast appears in both rows.
        QTest::newRow("result 0 keeps counting") << QJsonObject { { "result", "0" }, { "message", "失败" } } << false;
        QTest::newRow("no result re-enables") << QJsonObject { { "message", "失败" } } << true;
    }
    void resetCodeReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, reenabled);
        openSettingsList("1", "1");
        QVERIFY(d().tap("重置支付密码"));
        d().advance(500);
        backend().enqueue("getVerifyCode", BackendFake::json(reply));
        QVERIFY(d().tap("virifyButton"));
        // The reset page's countdown title appears right away on the tap, as on the set page.
        QCOMPARE(button("virifyButton")->currentTitle(), QStringLiteral("60秒重新验证"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("失败"); }));
        QCOMPARE(backend().requestsFor("getVerifyCode").first().json.value("consType"), QJsonValue("06"));
        QCOMPARE(button("virifyButton")->isEnabled(), reenabled);
        if (reenabled)
            QCOMPARE(button("virifyButton")->currentTitle(), QStringLiteral("获取验证码"));
    }

    void resetClearedMobileAndSuccess()
    {
        openSettingsList("1", "1");
        QVERIFY(d().tap("重置支付密码"));
        d().advance(500);
        // The mobile field must already hold a value for clearing it to matter; the empty-mobile
        // toast comes before any other check.
        QVERIFY(d().clear("mobileText"));
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), QStringLiteral("请输入手机号"));
        d().advance(3000);
        // A one-digit mobile is accepted locally, and the request goes out with the other fields
        // filled in.
        QVERIFY(d().type("mobileText", "1"));
        QVERIFY(d().type("virifyText", "123456"));
        QVERIFY(d().type("tnewText", "111111"));
        QVERIFY(d().type("secondText", "111111"));
        backend().enqueue("retrievePayPassword", BackendFake::ok({}));
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("提交成功"); }));
        d().advance(500);
        // After the success toast the reset page pops back to the settings list.
        QCOMPARE(d().navigationTitle(), QStringLiteral("支付密码设置"));
        QCOMPARE(backend().requestsFor("retrievePayPassword").first().json.value("newPayPwd"), QJsonValue("111111"));
    }
};

// Generates main, which runs every private slot and calls init and cleanup around each test
// function and each data row.
QTEST_MAIN(TestPayPassword)
#include "tst_paypassword.moc"
