/*
 * Drives the registration page through a fresh AppHarness per test, with a faked backend. It
 * checks the order of the submit checks, the fields each request carries, success and fault
 * handling, the verification-code button's countdown, and the agreement mark and its text page.
 * Each test reaches the page through openRegistration's tap path and types through fill. Results
 * are read from the driver's toast, navigation title and widgets, and from the backend's recorded
 * requests. Backend replies are set with setDefault before the page opens, and timed behaviour is
 * stepped with advance.
 */
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TextView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QtTest>

namespace {
// The driver addresses the fields, the submit button and the agreement link by these texts;
// find(kPassword) returns the password QLineEdit, so the page's wording and these strings must
// stay the same.
const QString kMobile = QStringLiteral("请输入手机号");
const QString kCode = QStringLiteral("请输入验证码");
const QString kPassword = QStringLiteral("请设置8-22位字母或数字密码");
const QString kSure = QStringLiteral("请再次输入密码");
const QString kSubmit = QStringLiteral("立即注册");
const QString kLink = QStringLiteral("请认真阅读并同意《Ampora用户服务协议》");
// Toast expected whenever a reply comes back with dropConnection set, for both the register and
// the code request.
const QString kFault = QStringLiteral("连接已断开，请检查手机网络");

// A reply whose result is "0"; the tests expect its message to come back as the toast while the
// page stays open.
BackendFake::Reply refused(const QString &message)
{
    return BackendFake::json(QJsonObject { { "result", "0" }, { "message", message } });
}
} // namespace

class TestRegister : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and reset in cleanup, so no page, timer or recorded request carries over
    // from one test or data row to the next.
    std::unique_ptr<AppHarness> h;
    // Dereferences h, so it is only usable between init and cleanup.
    Driver &d() { return h->driver(); }

    // The way a person gets there: the mine tab's head image opens the login page, whose "注册" opens this one.
    void openRegistration()
    {
        h->launch();
        h->relaunch();
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        // A title check after each tap makes a broken path fail here. A failed QVERIFY or QCOMPARE
        // in a helper returns only from the helper, so the calling test keeps running.
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        QVERIFY(d().tap("注册"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("注册"));
    }
    // The agreement's text, opened through its link on the registration page.
    TextView *openAgreement()
    {
        openRegistration();
        // Yields nullptr if the link tap fails or the found widget is not a TextView; each caller
        // QVERIFYs the pointer before using it.
        return d().tap(kLink) ? qobject_cast<TextView *>(d().find("agreementText")) : nullptr;
    }
    // Found by object name rather than by title, because the countdown rewrites the title every
    // second.
    Button *codeButton() { return qobject_cast<Button *>(d().find("testButton")); }
    // Lets the toast go, so it no longer takes the taps.
    void letToastGo() { d().advance(2100); }
    // Types each non-empty value in the order mobile, code, password, confirmation; an empty value
    // leaves that field as it is, so passing QString() for the mobile keeps a number already
    // typed.
    void fill(const QString &mobile, const QString &code, const QString &password, const QString &sure)
    {
        for (const auto &[field, text] :
            { std::pair { kMobile, mobile }, { kCode, code }, { kPassword, password }, { kSure, sure } }) {
            if (!text.isEmpty())
                QVERIFY(d().type(field, text));
        }
    }

private Q_SLOTS:
    void init()
    {
        // The login flag lives in a process-wide singleton, so it is cleared before each harness
        // is built; successGoesBackToTheLoginPage relies on it starting false.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void submitChecksInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("sure");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sends");
        const QString refusal = QStringLiteral("验证码错误");
        // Each row breaks the check under test and every later one, and expects the earlier one's
        // toast. Row one has differing passwords, an empty code and the mark unticked, and gets
        // the mismatch toast. The rows below drop one failure at a time, giving the order:
        // mismatch, empty code, unticked mark, password rule.
        QTest::newRow("different passwords before an empty code")
            << ""
            << "abcd1234"
            << "abcd1235" << true << "两次密码输入不一致" << false;
        QTest::newRow("empty code before the mark") << ""
                                                    << "abcd1234"
                                                    << "abcd1234" << true << "验证码不能为空" << false;
        QTest::newRow("mark unticked before the password rule") << "123456"
                                                                << ""
                                                                << "" << true << "请勾选用户注册协议" << false;
        QTest::newRow("two empty passwords") << "123456"
                                             << ""
                                             << "" << false << "密码长度为8-22位。" << false;
        // Bounds of the password rule: 7 and 23 characters are refused, 8 and 22 pass, and an
        // underscore gets the same length toast as a bad length.
        QTest::newRow("7 characters") << "123456"
                                      << "abc1234"
                                      << "abc1234" << false << "密码长度为8-22位。" << false;
        QTest::newRow("not a letter or digit") << "123456"
                                               << "abcd_1234"
                                               << "abcd_1234" << false << "密码长度为8-22位。" << false;
        QTest::newRow("23 characters") << "123456" << QString(23, 'a') << QString(23, 'a') << false
                                       << "密码长度为8-22位。" << false;
        // These rows pass every local check, so a request goes out and the toast is the backend's
        // refusal.
        QTest::newRow("8 characters") << "123456"
                                      << "abcd1234"
                                      << "abcd1234" << false << refusal << true;
        QTest::newRow("22 characters") << "123456" << QString(22, 'b') << QString(22, 'b') << false << refusal << true;
    }
    void submitChecksInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, sure);
        QFETCH(bool, untick);
        QFETCH(QString, toast);
        QFETCH(bool, sends);
        // Every row has the backend refuse, so a sent request also leaves the page open for the
        // title check below.
        h->backend().setDefault("registerAccount", refused(QStringLiteral("验证码错误")));
        openRegistration();
        fill(QStringLiteral("13800138001"), code, password, sure);
        // The mark starts ticked, as agreementMarkAndPage shows, so one tap unticks it.
        if (untick)
            QVERIFY(d().tap("agreeMark"));
        QVERIFY(d().tap(kSubmit));
        // A local refusal toasts during the tap itself; only a sent request needs waiting for the
        // reply's toast.
        if (sends)
            QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), toast);
        // Zero recorded requests shows that a local check stopped the submit before any network
        // call.
        QCOMPARE(h->backend().requestsFor("registerAccount").size(), sends ? 1 : 0);
        // A refusal of either kind stays on the page with the fields as typed.
        QCOMPARE(d().navigationTitle(), QStringLiteral("注册"));
        if (!password.isEmpty())
            QCOMPARE(qobject_cast<QLineEdit *>(d().find(kPassword))->text(), password);
    }

    void requestCarriesTheFieldsAsTyped()
    {
        // The code request must succeed here so the test can wait for its toast before letting it
        // go.
        h->backend().setDefault("getVerifyCode", BackendFake::ok(QJsonArray(), QStringLiteral("验证码已发送")));
        h->backend().setDefault("registerAccount", refused(QStringLiteral("验证码错误")));
        openRegistration();
        QVERIFY(d().type(kMobile, "13800138001"));
        QVERIFY(d().tap("获取验证码"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("验证码已发送"); }));
        const auto codeRequest = h->backend().requestsFor("getVerifyCode").last().json;
        // The code request sends the mobile as typed, with consType "01" and reqtype "02".
        QCOMPARE(codeRequest, (QJsonObject { { "consType", "01" }, { "mobile", "13800138001" }, { "reqtype", "02" } }));
        // The toast is let go before the next taps reach the fields.
        letToastGo();

        // The number is not checked again: an edited one goes out as edited.
        QVERIFY(d().clear(kMobile));
        QVERIFY(d().type(kMobile, "1380"));
        // QString() keeps the edited "1380", which is too short for the code button's own check,
        // yet submit sends it unchanged.
        fill(QString(), "654321", "pass1234", "pass1234");
        QVERIFY(d().tap(kSubmit));
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("registerAccount").isEmpty(); }));
        const auto r = h->backend().requestsFor("registerAccount").last().json;
        // organcode and cityCode both go out as "010"; queryPwd carries the password and the
        // confirmation is not sent.
        QCOMPARE(r,
            (QJsonObject { { "mobile", "1380" }, { "verifyCode", "654321" }, { "queryPwd", "pass1234" },
                { "organcode", "010" }, { "cityCode", "010" }, { "reqtype", "02" } }));
    }

    void successGoesBackToTheLoginPage()
    {
        // The success reply's message becomes the toast that is shown once the login page is back.
        h->backend().setDefault("registerAccount", BackendFake::ok(QJsonArray(), QStringLiteral("注册成功")));
        openRegistration();
        fill(QStringLiteral("13800138001"), "123456", "pass1234", "pass1234");
        QVERIFY(d().tap(kSubmit));
        QVERIFY(d().waitFor([&] { return d().navigationTitle() == QStringLiteral("登录"); }));
        QCOMPARE(d().toast(), QStringLiteral("注册成功"));
        auto *nav = d().topScreen()->navigationController();
        // The mine page and the login page remain, so on success the registration page is popped
        // rather than a new login page being pushed.
        QCOMPARE(nav->viewControllers().size(), 2);
        // Registration does not log in.
        QVERIFY(!KvSimpleManager::sharedInstance()->isLogin);
    }

    void faultToastsAndStays()
    {
        // A reply with dropConnection set brings no answer, only the fault toast, and the page
        // stays open.
        BackendFake::Reply drop;
        drop.dropConnection = true;
        h->backend().setDefault("registerAccount", drop);
        openRegistration();
        fill(QStringLiteral("13800138001"), "123456", "pass1234", "pass1234");
        QVERIFY(d().tap(kSubmit));
        QVERIFY(d().waitFor([&] { return d().toast() == kFault; }));
        QCOMPARE(d().navigationTitle(), QStringLiteral("注册"));
    }

    void codeButtonRefusesABadNumber_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("toast");
        // An empty number gets its own toast; a 10-digit number and an 11-digit one with an
        // unaccepted prefix both get the invalid-number toast.
        QTest::newRow("empty") << ""
                               << "手机号码不能为空";
        QTest::newRow("too short") << "1380013800"
                                   << "请输入正确的手机号";
        QTest::newRow("no such prefix") << "17000138000"
                                        << "请输入正确的手机号";
    }
    void codeButtonRefusesABadNumber()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, toast);
        openRegistration();
        if (!mobile.isEmpty())
            QVERIFY(d().type(kMobile, mobile));
        QVERIFY(d().tap("获取验证码"));
        // Read right after the tap: the number check toasts during the tap and leaves the button
        // enabled, with no countdown.
        QCOMPARE(d().toast(), toast);
        QVERIFY(codeButton()->isEnabled());
        // An always-false predicate just lets the 200 timeout run, so a request sent late would
        // still be recorded before the check below.
        d().waitFor([] { return false; }, 200);
        QVERIFY(h->backend().requestsFor("getVerifyCode").isEmpty());
    }

    void countdownTitlesOnTheClock()
    {
        h->backend().setDefault("getVerifyCode", BackendFake::ok(QJsonArray(), QStringLiteral("验证码已发送")));
        openRegistration();
        QVERIFY(d().type(kMobile, "13800138001"));
        QVERIFY(d().tap("获取验证码"));
        Button *button = codeButton();
        // The countdown starts on the tap, before any reply: the title shows 60 in a 10-pixel font
        // and the button is disabled.
        QCOMPARE(button->currentTitle(), QStringLiteral("60秒后重新获取"));
        QCOMPARE(button->currentTitleFont().pixelSize(), 10);
        QVERIFY(!button->isEnabled());
        // Confirms the request really went out while the countdown runs.
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("getVerifyCode").isEmpty(); }));
        d().advance(1000);
        // One second later the title shows 59; after 60 seconds in all it shows 0 and the button
        // is still disabled.
        QCOMPARE(button->currentTitle(), QStringLiteral("59秒后重新获取"));
        d().advance(59000);
        QCOMPARE(button->currentTitle(), QStringLiteral("0秒后重新获取"));
        QVERIFY(!button->isEnabled());
        d().advance(1000);
        // The next second restores the title, the 12-pixel font and the enabled state, and five
        // more seconds show that nothing restarts.
        QCOMPARE(button->currentTitle(), QStringLiteral("获取验证码"));
        QCOMPARE(button->currentTitleFont().pixelSize(), 12);
        QVERIFY(button->isEnabled());
        d().advance(5000);
        QCOMPARE(button->currentTitle(), QStringLiteral("获取验证码"));
    }

    void refusedCodeRequestResetsTheButton()
    {
        // A refused code request resets the button as soon as the reply arrives and shows the
        // backend's message; compare with the dropped connection below.
        h->backend().setDefault("getVerifyCode", refused(QStringLiteral("发送太频繁")));
        openRegistration();
        QVERIFY(d().type(kMobile, "13800138001"));
        QVERIFY(d().tap("获取验证码"));
        QVERIFY(d().waitFor([&] { return codeButton()->isEnabled(); }));
        QCOMPARE(codeButton()->currentTitle(), QStringLiteral("获取验证码"));
        QCOMPARE(codeButton()->currentTitleFont().pixelSize(), 12);
        QCOMPARE(d().toast(), QStringLiteral("发送太频繁"));
    }

    void failedCodeRequestLeavesTheCountdownRunning()
    {
        BackendFake::Reply drop;
        drop.dropConnection = true;
        h->backend().setDefault("getVerifyCode", drop);
        openRegistration();
        QVERIFY(d().type(kMobile, "13800138001"));
        QVERIFY(d().tap("获取验证码"));
        QVERIFY(d().waitFor([&] { return d().toast() == kFault; }));
        d().advance(3000);
        // Three seconds after the tap: 60 - 3 = 57, so a failed request leaves the countdown
        // running.
        QCOMPARE(codeButton()->currentTitle(), QStringLiteral("57秒后重新获取"));
        QVERIFY(!codeButton()->isEnabled());
    }

    void agreementMarkAndPage()
    {
        h->backend().setDefault("registerAccount", refused(QStringLiteral("验证码错误")));
        openRegistration();
        auto *mark = qobject_cast<Button *>(d().find("agreeMark"));
        // The mark's state shows only in its background image: LR_agree when ticked, LR_unagree
        // when not.
        QCOMPARE(mark->currentBackgroundImageName(), QStringLiteral("LR_agree"));
        d().tap(mark);
        QCOMPARE(mark->currentBackgroundImageName(), QStringLiteral("LR_unagree"));
        fill(QStringLiteral("13800138001"), "123456", "pass1234", "pass1234");
        QVERIFY(d().tap(kSubmit));
        QCOMPARE(d().toast(), QStringLiteral("请勾选用户注册协议"));
        // Without letting the toast go, the next tap would not reach the mark.
        letToastGo();
        d().tap(mark);
        QCOMPARE(mark->currentBackgroundImageName(), QStringLiteral("LR_agree"));
        QVERIFY(d().tap(kSubmit));
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("registerAccount").isEmpty(); }));
        // Waiting for the refusal toast lets it be cleared before the link is tapped.
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("验证码错误"); }));
        letToastGo();

        QVERIFY(d().tap(kLink));
        QCOMPARE(d().navigationTitle(), QStringLiteral("用户注册协议"));
        auto *text = qobject_cast<TextView *>(d().find("agreementText"));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        const QStringList lines = text->text().split('\n');
        // The heading is indented by exactly 30 spaces and the text runs to at least 80 lines.
        QCOMPARE(lines.first(), QString(30, ' ') + QStringLiteral("Ampora注册协议"));
        QVERIFY(lines.size() >= 80);
        QVERIFY(d().tap("返回"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("注册"));
        // The page came back as it was left.
        QCOMPARE(qobject_cast<QLineEdit *>(d().find(kPassword))->text(), QStringLiteral("pass1234"));
    }

    // The agreement is read from its heading: it opens at its top, the caret with it.
    void agreementOpensAtItsTop()
    {
        TextView *text = openAgreement();
        QVERIFY(text);
        // The text must be longer than the view; otherwise the checks at the top would pass
        // without any scrolling.
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->textCursor().position(), 0);
        QTextCursor first(text->document());
        // The first character's caret rectangle lies inside the viewport, so the heading is
        // visible and not just the scroll value at 0.
        QVERIFY(text->viewport()->rect().contains(text->cursorRect(first)));
    }

    // A finger dragged over the agreement moves the text with it and leaves nothing selected.
    void agreementFollowsTheFinger()
    {
        TextView *text = openAgreement();
        QVERIFY(text);
        QScrollBar *bar = text->verticalScrollBar();
        // The drag is measured in pixels and the bar in lines: with a line spacing of 18, 250 / 18
        // = 13 lines, and one line either way is allowed for the integer rounding.
        const int lines = 250 / text->fontMetrics().lineSpacing();
        d().drag(text, QPoint(0, -250));
        QVERIFY2(qAbs(bar->value() - lines) <= 1, qPrintable(QStringLiteral("at line %1").arg(bar->value())));
        QVERIFY(!text->textCursor().hasSelection());
        // Dragging down 400 goes past the 250 scrolled up, so the bar must stop at 0.
        d().drag(text, QPoint(0, 400));
        QCOMPARE(bar->value(), 0);
        QVERIFY(!text->textCursor().hasSelection());
    }

    // Scrolled to its end, the agreement's last line stands inside the window.
    void agreementScrollsToItsLastLine()
    {
        TextView *text = openAgreement();
        QVERIFY(text);
        QWidget *window = text->window();
        QScrollBar *bar = text->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        const QRect last = text->cursorRect(end);
        // The last line is mapped into window coordinates, so it fails if it lies inside the
        // viewport but outside the window.
        const QRect shown(text->viewport()->mapTo(window, last.topLeft()), last.size());
        QVERIFY2(window->rect().contains(shown), qPrintable(QStringLiteral("last line at y %1").arg(shown.y())));
        QVERIFY(text->viewport()->rect().contains(last));
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestRegister)
#include "tst_register.moc"
