/*
 * Drives the reset-password page, reached from the Mine tab's login page, against a faked backend.
 * It checks the order of the checks made on submit, that success returns to login, that a dropped
 * connection keeps the page, and the verification-code button with its countdown. Each test
 * function and data row gets a new AppHarness in init, after the login flag is cleared. openPage
 * launches, relaunches and navigates to the page. Form inputs are found by their placeholders,
 * while the code button is found by name and read directly for its title, font and enabled state.
 */
#include "account/VerifyCodeCountdown.h"
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "support/FormInput.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"

#include <QtTest>

namespace {
// Placeholders used as keys to find each input of the form.
const QString kMobile = QStringLiteral("请输入手机号");
const QString kCode = QStringLiteral("请输入验证码");
const QString kNew = QStringLiteral("请输入8-22位新密码");
const QString kAgain = QStringLiteral("请再次输入新密码");
// The toast expected when the connection drops.
const QString kFault = QStringLiteral("连接已断开，请检查手机网络");

// A reply whose result is the string "0" with the given message, which the page treats as a
// refusal and shows as a toast.
BackendFake::Reply refused(const QString &message)
{
    return BackendFake::json(QJsonObject { { "result", "0" }, { "message", message } });
}
} // namespace

class TestForgetPassword : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // Null if the found widget is not a Button.
    Button *codeButton() { return qobject_cast<Button *>(d().find("verifyButton")); }

    // Mine tab → head image → login page → "忘记密码？".
    void openPage()
    {
        h->launch();
        h->relaunch();
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QVERIFY(d().tap("忘记密码？"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("重置登录密码"));
    }
    void fill(const QString &mobile, const QString &code, const QString &password, const QString &again)
    {
        // Fills all four fields in one call and records a failure if typing into any of them
        // fails.
        QVERIFY(typeInto(d(), { { kMobile, mobile }, { kCode, code }, { kNew, password }, { kAgain, again } }));
    }

private Q_SLOTS:
    void init()
    {
        // Cleared before the harness is built, so the head image leads to the login page with its
        // forgotten-password link.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    // Rows run in the order the checks stop: empty mobile, a refused number, code, empty password,
    // then a mismatch before length, then length outside 8 to 22. For example abc against abd gets
    // the mismatch toast, not the length one. The last two rows pass every check and reach the
    // fake, which refuses with a wrong-code message.
    void submitChecksInOrder_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sends");
        const QString refusal = QStringLiteral("验证码错误");
        QTest::newRow("empty mobile first") << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "请输入手机号" << false;
        QTest::newRow("wrong mobile") << "17000138000"
                                      << ""
                                      << ""
                                      << ""
                                      << "请输入正确的手机号" << false;
        // An empty code is reported with the incorrect-code toast, not a missing-code one.
        QTest::newRow("empty code") << "13800138000"
                                    << ""
                                    << "abcd1234"
                                    << "abcd1234"
                                    << "请输入正确的验证码" << false;
        QTest::newRow("empty password") << "13800138000"
                                        << "123456"
                                        << ""
                                        << "x"
                                        << "请输入新密码" << false;
        QTest::newRow("different before length") << "13800138000"
                                                 << "123456"
                                                 << "abc"
                                                 << "abd"
                                                 << "请保证两次输入的密码相同" << false;
        QTest::newRow("7 characters") << "13800138000"
                                      << "123456"
                                      << "abc1234"
                                      << "abc1234"
                                      << "请输入8位到22位字符" << false;
        QTest::newRow("23 characters") << "13800138000"
                                       << "123456" << QString(23, 'a') << QString(23, 'a') << "请输入8位到22位字符"
                                       << false;
        // Spaces and symbols count toward the 8 characters and are accepted.
        QTest::newRow("8 with a space and symbols") << "13800138000"
                                                    << "123456"
                                                    << "a b#$%_c"
                                                    << "a b#$%_c" << refusal << true;
        QTest::newRow("22 characters") << "13800138000"
                                       << "123456" << QString(22, 'z') << QString(22, 'z') << refusal << true;
    }
    void submitChecksInOrder()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, toast);
        QFETCH(bool, sends);
        h->backend().setDefault("retrieveLoginPassword", refused(QStringLiteral("验证码错误")));
        openPage();
        fill(mobile, code, password, again);
        QVERIFY(d().tap("submitBtn"));
        // Only rows that send must wait for the reply; a refusal before sending shows its toast at
        // the tap.
        if (sends)
            QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), toast);
        const auto sent = h->backend().requestsFor("retrieveLoginPassword");
        QCOMPARE(sent.size(), sends ? 1 : 0);
        if (sends)
            QCOMPARE(sent.first().json,
                (QJsonObject { { "mobile", mobile }, { "verifyCode", code }, { "newPassword", password } }));
        // A refusal of either kind keeps the page.
        QCOMPARE(d().navigationTitle(), QStringLiteral("重置登录密码"));
    }

    void successGoesBackToTheLoginPage()
    {
        // The reply carries its own message, yet the expected toast is the page's fixed success
        // text.
        h->backend().setDefault("retrieveLoginPassword", BackendFake::ok(QJsonArray(), QStringLiteral("重置成功")));
        openPage();
        fill("13800138000", "123456", "newpass12", "newpass12");
        QVERIFY(d().tap("submitBtn"));
        QVERIFY(d().waitFor([&] { return d().navigationTitle() == QStringLiteral("登录"); }));
        QCOMPARE(d().toast(), QStringLiteral("提交成功"));
    }

    void faultToastsAndStays()
    {
        BackendFake::Reply drop;
        drop.dropConnection = true;
        h->backend().setDefault("retrieveLoginPassword", drop);
        openPage();
        fill("13800138000", "123456", "newpass12", "newpass12");
        QVERIFY(d().tap("submitBtn"));
        QVERIFY(d().waitFor([&] { return d().toast() == kFault; }));
        QCOMPARE(d().navigationTitle(), QStringLiteral("重置登录密码"));
    }

    void codeButtonRefusesABadNumber_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << ""
                               << "请输入手机号";
        // Ten digits, one short of a mobile number.
        QTest::newRow("wrong") << "1380013800"
                               << "请输入正确的手机号";
    }
    void codeButtonRefusesABadNumber()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, toast);
        openPage();
        if (!mobile.isEmpty())
            QVERIFY(d().type(kMobile, mobile));
        QVERIFY(d().tap("verifyButton"));
        QCOMPARE(d().toast(), toast);
        QVERIFY(codeButton()->isEnabled());
        // Waits 200 ms on a condition that never holds, so any late request would be recorded
        // before the check that none was sent.
        d().waitFor([] { return false; }, 200);
        QVERIFY(h->backend().requestsFor("getVerifyCode").isEmpty());
    }

    // The first tick changes the title from the initial wording to the countdown wording. The font
    // is 10 px while counting and returns to 12 px at the end.
    void countdownTitlesOnTheClock()
    {
        h->backend().setDefault("getVerifyCode", BackendFake::ok(QJsonArray(), QStringLiteral("验证码已发送")));
        openPage();
        QVERIFY(d().type(kMobile, "13800138000"));
        QVERIFY(d().tap("verifyButton"));
        Button *button = codeButton();
        QCOMPARE(button->currentTitle(), QStringLiteral("60秒重新验证"));
        QCOMPARE(button->currentTitleFont().pixelSize(), 10);
        QVERIFY(!button->isEnabled());
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("验证码已发送"); }));
        QCOMPARE(h->backend().requestsFor("getVerifyCode").first().json,
            (QJsonObject { { "consType", "04" }, { "mobile", "13800138000" } }));
        // Advances the driver's clock: 1000 ms takes 60 to 59, 59000 more reaches 0 with the
        // button still disabled, and one more second restores the send title and enables it.
        d().advance(1000);
        QCOMPARE(button->currentTitle(), QStringLiteral("59秒后重新发送"));
        d().advance(59000);
        QCOMPARE(button->currentTitle(), QStringLiteral("0秒后重新发送"));
        QVERIFY(!button->isEnabled());
        d().advance(1000);
        QCOMPARE(button->currentTitle(), QStringLiteral("发送验证码"));
        QCOMPARE(button->currentTitleFont().pixelSize(), 12);
        QVERIFY(button->isEnabled());
    }

    // A refusal that carries a result keeps the countdown running. A reply with no result key
    // re-enables the button under the get-code title, which differs from the title the countdown
    // ends on.
    void codeReplyResetsOnlyWithoutAResult_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("resets");
        QTest::newRow("refused with a result")
            << QJsonObject { { "result", "0" }, { "message", "发送太频繁" } } << false;
        QTest::newRow("no result at all") << QJsonObject { { "message", "发送太频繁" } } << true;
    }
    void codeReplyResetsOnlyWithoutAResult()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, resets);
        h->backend().setDefault("getVerifyCode", BackendFake::json(reply));
        openPage();
        QVERIFY(d().type(kMobile, "13800138000"));
        QVERIFY(d().tap("verifyButton"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("发送太频繁"); }));
        QCOMPARE(codeButton()->isEnabled(), resets);
        QCOMPARE(codeButton()->currentTitle(), resets ? QStringLiteral("获取验证码") : QStringLiteral("60秒重新验证"));
    }

    void backGoesToTheTabRoot()
    {
        openPage();
        // Back pops straight to the Mine tab's root, passing the login page beneath.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }
};

QTEST_MAIN(TestForgetPassword)
#include "tst_forgetpassword.moc"
