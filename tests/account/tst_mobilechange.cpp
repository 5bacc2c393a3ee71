/*
 * Tests the change-mobile page, reached from a logged-in launch via the mine tab's head image and
 * the personal information page. After LoggedInLaunch::launch the session holds 13800138000, which
 * the tests expect as the old number. Each test sets the fake backend's default reply for
 * getVerifyCode or changeUserMobile, fills the fields, taps, and checks the toasts, the request
 * bodies and the code button's countdown. It also checks whether the new number reaches the
 * session and the stored username.
 */
#include "app/KvSimpleManager.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "support/FormInput.h"
#include "support/LoggedInLaunch.h"
#include "ui/Button.h"
#include "ui/TextField.h"

#include <QtTest>

namespace {
// The three constants are field placeholders, which the driver uses to find the fields it types
// into.
const QString kCode = QStringLiteral("请输入验证码");
const QString kNew = QStringLiteral("请输入新手机号");
const QString kAgain = QStringLiteral("请再次输入新手机号");
} // namespace

class TestMobileChange : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    Button *codeButton() { return qobject_cast<Button *>(d().find("verifyButton")); }

    // Mine tab → head image → personal information → "更换手机号".
    void openPage()
    {
        QVERIFY(LoggedInLaunch::launch(*h));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
        QVERIFY(d().tap("changeMobile"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("手机号修改"));
    }
    void fill(const QString &code, const QString &mobile, const QString &again)
    {
        // Fields are filled in this order: code, new number, repeated number.
        QVERIFY(typeInto(d(), { { kCode, code }, { kNew, mobile }, { kAgain, again } }));
    }

private Q_SLOTS:
    void init()
    {
        // The session flag is cleared before the harness is built, so only LoggedInLaunch logs in.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void opensWithTheCurrentNumber()
    {
        openPage();
        auto *field = qobject_cast<TextField *>(d().find("oldMobile"));
        QCOMPARE(field->text(), QStringLiteral("13800138000"));
        // Nothing takes the keyboard by itself: a first key would replace the selected number.
        QVERIFY(!field->hasSelectedText());
        // No line edit holds focus after the page opens.
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }

    void codeRequestAndCountdownFromTheReply()
    {
        // A reply with result "0" and a message still toasts that message and starts the
        // countdown, as the checks below show.
        h->backend().setDefault(
            "getVerifyCode", BackendFake::json(QJsonObject { { "result", "0" }, { "message", "已发送" } }));
        openPage();
        // Whatever the field holds, even nothing, goes out.
        QVERIFY(d().clear("oldMobile"));
        QVERIFY(d().tap("verifyButton"));
        // The button stays enabled until the reply comes; only the reply disables it.
        QVERIFY(codeButton()->isEnabled());
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("已发送"); }));
        QCOMPARE(h->backend().requestsFor("getVerifyCode").first().json,
            (QJsonObject { { "consType", "03" }, { "mobile", "" }, { "reqtype", "02" } }));
        Button *button = codeButton();
        QCOMPARE(button->currentTitle(), QStringLiteral("60秒后重新发送"));
        QCOMPARE(button->currentTitleFont().pixelSize(), 10);
        QVERIFY(!button->isEnabled());
        d().advance(1000);
        // The first second still shows 60.
        QCOMPARE(button->currentTitle(), QStringLiteral("60秒后重新发送"));
        d().advance(59000);
        // After 60 s in all the title reads 1 second.
        QCOMPARE(button->currentTitle(), QStringLiteral("1秒后重新发送"));
        QVERIFY(!button->isEnabled());
        d().advance(1000);
        // At 61 s the countdown ends with a title that differs from the initial "获取验证码", and the
        // button is enabled again.
        QCOMPARE(button->currentTitle(), QStringLiteral("验证码"));
        QVERIFY(button->isEnabled());
    }

    void failedCodeRequestStartsNothing()
    {
        BackendFake::Reply drop;
        // The connection is dropped, so no reply arrives at all.
        drop.dropConnection = true;
        h->backend().setDefault("getVerifyCode", drop);
        openPage();
        QVERIFY(d().tap("verifyButton"));
        QVERIFY(h->backend().waitForRequests(1));
        d().waitFor([] { return false; }, 200);
        QVERIFY(codeButton()->isEnabled());
        QCOMPARE(codeButton()->currentTitle(), QStringLiteral("获取验证码"));
        // A dropped request shows no toast and leaves the button as it was.
        QCOMPARE(d().toast(), QString());
    }

    void submitChecksInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sends");
        // Checks run in a fixed order. An empty repetition and an empty new number share one
        // message. A malformed new number is reported before any mismatch. A differing repetition
        // comes next. The code is not checked locally, so an empty one goes out and the backend's
        // message is shown.
        QTest::newRow("empty repetition") << "123456"
                                          << "13900139000"
                                          << ""
                                          << "手机号码不能为空" << false;
        QTest::newRow("empty new number") << "123456"
                                          << ""
                                          << "13900139000"
                                          << "手机号码不能为空" << false;
        QTest::newRow("wrong number before the repetition") << "123456"
                                                            << "1390013900"
                                                            << "13900139001"
                                                            << "请输入正确的手机号" << false;
        QTest::newRow("different") << "123456"
                                   << "13900139000"
                                   << "13900139001"
                                   << "两次输入的手机号码不相同" << false;
        QTest::newRow("empty code goes out") << ""
                                             << "13900139000"
                                             << "13900139000"
                                             << "验证码错误" << true;
    }
    void submitChecksInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, mobile);
        QFETCH(QString, again);
        QFETCH(QString, toast);
        QFETCH(bool, sends);
        h->backend().setDefault(
            "changeUserMobile", BackendFake::json(QJsonObject { { "result", "0" }, { "message", "验证码错误" } }));
        openPage();
        fill(code, mobile, again);
        QVERIFY(d().tap("submitButton"));
        // Only a request that goes out produces its toast later; local checks toast at once.
        if (sends)
            QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), toast);
        const auto sent = h->backend().requestsFor("changeUserMobile");
        QCOMPARE(sent.size(), sends ? 1 : 0);
        if (sends)
            QCOMPARE(sent.first().json,
                (QJsonObject { { "mobile", "13800138000" }, { "newMobile", mobile }, { "verifyCode", code } }));
        // A refusal or a local check leaves the session's number unchanged.
        QCOMPARE(KvSimpleManager::sharedInstance()->mobile, QStringLiteral("13800138000"));
    }

    void refusalWithoutAMessageAsksForTheCode()
    {
        // A refusal without a message falls back to the page's own prompt for a correct code.
        h->backend().setDefault("changeUserMobile", BackendFake::json(QJsonObject { { "result", "0" } }));
        openPage();
        fill("123456", "13900139000", "13900139000");
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("请输入正确的验证码"); }));
    }

    void successMovesTheSessionAndTheStoredLogin()
    {
        h->backend().setDefault("changeUserMobile", BackendFake::ok(QJsonArray(), QStringLiteral("修改成功")));
        openPage();
        fill("123456", "13900139000", "13900139000");
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("修改成功"); }));
        // Success moves the number into both the session and the stored username.
        QCOMPARE(KvSimpleManager::sharedInstance()->mobile, QStringLiteral("13900139000"));
        QCOMPARE(UserDefaults::standard()->string("username"), QStringLiteral("13900139000"));
        // The page stays open.
        QCOMPARE(d().navigationTitle(), QStringLiteral("手机号修改"));
        // 2100 ms lets the success toast expire before back is tapped.
        d().advance(2100);
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
    }
};

// QTEST_MAIN supplies main and runs the private slots as tests.
QTEST_MAIN(TestMobileChange)
#include "tst_mobilechange.moc"
