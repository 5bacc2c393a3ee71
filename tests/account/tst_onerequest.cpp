#include "account/SetRealNameViewController.h"
#include "app/KvSimpleManager.h"
#include "app/TqTools.h"
#include "net/NetworkActivity.h"
#include "stations/StationsFixture.h"
#include "support/AppHarness.h"
#include "support/FormInput.h"
#include "support/LoggedInLaunch.h"
#include "ui/ActivityView.h"

#include <QtTest>

namespace {
// Long enough for every later press to come while the first request is still out.
constexpr int kSlowMs = 1500;
const QString kRefused = QStringLiteral("请稍后再试");
const QString kAccepted = QStringLiteral("操作成功");

enum class Page {
    NewCards,
    RelieveCards,
    PayPasswordCode,
    PayPassword,
    ResetPayPassword,
    RealName,
    PersonalInfo,
    ChangePassword,
    ForgetPassword,
    MobileChange,
    MobileChangeCode,
    Register,
    Feedback,
    Correction,
};

QImage cardPhoto()
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(qRgb(200, 60, 30));
    return image;
}
} // namespace

Q_DECLARE_METATYPE(Page)

// Every button that asks the backend to change something sends one request however often it is pressed while that
// request is out, and works again once the answer came.
class TestOneRequest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }

    void launchLoggedIn(const QString &isRealname = QStringLiteral("-1"), const QString &paypwdsucc = QString())
    {
        QJsonObject account = LoggedInLaunch::account();
        account["isRealname"] = isRealname;
        if (!paypwdsucc.isEmpty())
            account["paypwdsucc"] = paypwdsucc;
        QVERIFY(LoggedInLaunch::launch(*h, account));
    }
    void launchLoggedOut()
    {
        h->launch();
        h->relaunch();
    }
    void openCards(const QJsonArray &cards)
    {
        launchLoggedIn("1", "1");
        backend().enqueue("queryBindingCardInfo", BackendFake::ok(cards));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的充电卡"));
        QVERIFY(d().waitFor([&] { return backend().requestsFor("queryBindingCardInfo").size() == 1; }));
        backend().setDefault("queryBindingCardInfo", BackendFake::ok(QJsonArray()));
        d().advance(100);
    }
    void openPayPasswordCode()
    {
        launchLoggedIn("1", "0");
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("设置"));
        QVERIFY(d().tap("支付密码"));
        QVERIFY(d().tap("设置支付密码"));
        d().advance(500);
        backend().enqueue("getVerifyCode", BackendFake::ok({}, "验证码已发送"));
        QVERIFY(d().tap("发送验证码"));
        QVERIFY(d().waitFor([&] { return d().isVisible("verificationButton"); }));
        d().advance(3000);
        QVERIFY(d().type("codeField", "123456"));
    }
    void pickPhoto(const char *button, bool front)
    {
        QVERIFY(d().tap(QString::fromLatin1(button)));
        QVERIFY(d().tapAlertButton(QStringLiteral("从手机相册上传")));
        QVERIFY(h->imagePicker().pick(cardPhoto()));
        d().advance(500);
        auto *page = qobject_cast<SetRealNameViewController *>(d().topScreen());
        QVERIFY(d().waitFor([&] { return front ? page->ischoose : page->ischoose2; }));
    }
    void fillFeedback()
    {
        QVERIFY(d().tap("反馈意见"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("问题反馈"));
        QVERIFY(d().type("opinion", "充电桩很好用"));
        QVERIFY(d().type("contact", "13800138000"));
    }

    // Reaches the page as a person does and fills its form so that the button sends.
    void open(Page page)
    {
        switch (page) {
        case Page::NewCards:
            openCards({});
            QVERIFY(d().tap("top_btn_ic_add"));
            QVERIFY(d().type("CardsNumber", "8860000187654321"));
            QVERIFY(d().type("CardsPassWord", "123456"));
            break;
        case Page::RelieveCards:
            openCards({ QJsonObject { { "cardNo", "8860000112345678" }, { "balance", 12.5 } } });
            QVERIFY(d().waitFor([&] { return d().isVisible("8860000112345678"); }));
            QVERIFY(d().tap("8860000112345678"));
            QVERIFY(d().tap("解除绑定"));
            QCOMPARE(d().navigationTitle(), QStringLiteral("解绑充电卡"));
            QVERIFY(d().type("CardsPassword", "123456"));
            break;
        case Page::PayPasswordCode:
            openPayPasswordCode();
            break;
        case Page::PayPassword:
            openPayPasswordCode();
            backend().enqueue("verifySMSCode", BackendFake::ok({}, "验证成功"));
            QVERIFY(d().tap("verificationButton"));
            QVERIFY(d().waitFor([&] { return d().isVisible("payPassword"); }));
            d().advance(3000);
            QVERIFY(d().type("payPassword", "654321"));
            QVERIFY(d().type("payPasswordAgain", "654321"));
            break;
        case Page::ResetPayPassword:
            launchLoggedIn("1", "1");
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("设置"));
            QVERIFY(d().tap("支付密码"));
            QVERIFY(d().tap("重置支付密码"));
            d().advance(500);
            QVERIFY(d().type("virifyText", "123456"));
            QVERIFY(d().type("tnewText", "111111"));
            QVERIFY(d().type("secondText", "111111"));
            break;
        case Page::RealName:
            launchLoggedIn("-1");
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("实名制认证"));
            pickPhoto("picfrontBbutton", true);
            pickPhoto("picBackButton", false);
            QVERIFY(
                typeInto(d(), { { "请输入身份证上的姓名", "张三" }, { "请输入身份证号码", "11010119900307123X" } }));
            break;
        case Page::PersonalInfo:
            launchLoggedIn();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("headImageButton"));
            QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
            break;
        case Page::ChangePassword:
            launchLoggedIn();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("设置"));
            QVERIFY(d().tap("修改密码"));
            QVERIFY(typeInto(d(),
                { { "请输入旧密码", "oldpass12" }, { "请输入新密码", "newpass34" },
                    { "请再次输入新密码", "newpass34" } }));
            break;
        case Page::ForgetPassword:
            launchLoggedOut();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("headImageButton"));
            QVERIFY(d().tap("忘记密码？"));
            QVERIFY(typeInto(d(),
                { { "请输入手机号", "13800138000" }, { "请输入验证码", "123456" },
                    { "请输入8-22位新密码", "newpass34" }, { "请再次输入新密码", "newpass34" } }));
            break;
        case Page::MobileChange:
        case Page::MobileChangeCode:
            launchLoggedIn();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("headImageButton"));
            QVERIFY(d().tap("changeMobile"));
            QVERIFY(typeInto(d(),
                { { "请输入验证码", "123456" }, { "请输入新手机号", "13900139000" },
                    { "请再次输入新手机号", "13900139000" } }));
            break;
        case Page::Register:
            launchLoggedOut();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("headImageButton"));
            QVERIFY(d().tap("注册"));
            for (const auto &[field, text] :
                { std::pair { "请输入手机号", "13800138001" }, { "请输入验证码", "123456" },
                    { "请设置8-22位字母或数字密码", "pass1234" }, { "请再次输入密码", "pass1234" } })
                QVERIFY(d().type(QString::fromUtf8(field), QString::fromUtf8(text)));
            break;
        case Page::Feedback:
            launchLoggedIn();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("关于"));
            fillFeedback();
            break;
        case Page::Correction: {
            StationsFixture::launch(*h, true);
            TqTools::shanreQueltInstance()->user_lat = "39.990000";
            TqTools::shanreQueltInstance()->user_lon = "116.480000";
            backend().enqueue("getStakeList", BackendFake::ok(QJsonArray { StationsFixture::station("望京站") }));
            QVERIFY(d().tap("My_list"));
            QVERIFY(d().waitFor([&] { return d().isVisible("望京站"); }));
            backend().enqueue("queryByStationName", BackendFake::ok(QJsonArray {}));
            QVERIFY(d().tap("望京站"));
            StationsFixture::waitFor(*h, "queryByStationName");
            QVERIFY(d().waitFor([&] {
                d().advance(100);
                return !ActivityView::current();
            }));
            QVERIFY(d().tap("我要纠错"));
            StationsFixture::settle(*h);
            break;
        }
        }
    }

    // The answer on show: the topmost alert's title and message, else the toast.
    QString answer()
    {
        if (const auto alert = d().alert())
            return alert->title + u'|' + alert->message;
        return d().toast();
    }
    // Every request has had its answer, or its failure.
    bool settled(const QString &method, int count)
    {
        return backend().requestsFor(method).size() >= count && NetworkActivity::instance()->count() == 0;
    }

private Q_SLOTS:
    void init()
    {
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void oneRequestWhileItIsOut_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown"); // what the refusal leaves on screen
        QTest::addColumn<int>("freedAfterMs"); // until the page takes a press again (a toast or a countdown)
        QTest::newRow("bind a card") << Page::NewCards << "userChargeBinding"
                                     << "ClickBinDing" << kRefused << 3000;
        QTest::newRow("unbind a card") << Page::RelieveCards << "removeBindingCard"
                                       << "Removed"
                                       << "解绑失败|卡号或密码错误" << 0;
        QTest::newRow("pay password code check") << Page::PayPasswordCode << "verifySMSCode"
                                                 << "verificationButton" << kRefused << 3000;
        QTest::newRow("set the pay password") << Page::PayPassword << "setAlertPayPwd"
                                              << "confirm" << kRefused << 3000;
        QTest::newRow("reset the pay password") << Page::ResetPayPassword << "retrievePayPassword"
                                                << "submitButton" << kRefused << 3000;
        QTest::newRow("real name") << Page::RealName << "addUserNameAuthentication"
                                   << "submitButton" << kRefused << 3000;
        // A refused save says nothing.
        QTest::newRow("personal information") << Page::PersonalInfo << "updateUserInfo"
                                              << "提交" << QString() << 0;
        QTest::newRow("change the password") << Page::ChangePassword << "updatePassword"
                                             << "确认修改" << kRefused << 3000;
        QTest::newRow("forgotten password") << Page::ForgetPassword << "retrieveLoginPassword"
                                            << "submitBtn" << kRefused << 3000;
        QTest::newRow("mobile change") << Page::MobileChange << "changeUserMobile"
                                       << "submitButton" << kRefused << 3000;
        // Its countdown starts with the reply and holds the button for a minute.
        QTest::newRow("mobile change code") << Page::MobileChangeCode << "getVerifyCode"
                                            << "verifyButton" << kRefused << 61000;
        QTest::newRow("registration") << Page::Register << "registerAccount"
                                      << "立即注册" << kRefused << 3000;
        QTest::newRow("feedback") << Page::Feedback << "addUserAdviceInfo"
                                  << "submitButton" << kRefused << 3000;
        QTest::newRow("correction") << Page::Correction << "saveErrorCorrectionByChargePile"
                                    << "submitButton" << kRefused << 3000;
    }
    void oneRequestWhileItIsOut()
    {
        QFETCH(Page, page);
        QFETCH(QString, method);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(int, freedAfterMs);
        open(page);
        if (QTest::currentTestFailed())
            return;
        QPointer<ViewController> screen = d().topScreen();
        BackendFake::Reply slow = BackendFake::json(QJsonObject { { "result", "0" }, { "message", kRefused } });
        slow.delayMs = kSlowMs;
        backend().enqueue(method, slow);
        // Had a second request gone out, its answer would differ from the first one's.
        backend().setDefault(method, BackendFake::json(QJsonObject { { "result", "1" }, { "message", kAccepted } }));

        // A double click, a press once the request is out, and the return key.
        QVERIFY(d().tap(button));
        d().tap(button);
        d().advance(200);
        QVERIFY(d().waitFor([&] { return !backend().requestsFor(method).isEmpty(); }));
        d().tap(button);
        d().advance(200);
        d().pressReturn();
        d().advance(200);

        QVERIFY(d().waitFor([&] { return settled(method, 1); }, 10000));
        QCOMPARE(backend().requestsFor(method).size(), 1);
        QCOMPARE(answer(), shown);
        QVERIFY(d().alertCount() <= 1);

        // Nothing stays stuck: after the answer the button sends again.
        if (d().alert())
            QVERIFY(d().tapAlertButton(d().alert()->buttons.first()));
        d().advance(freedAfterMs);
        if (page == Page::Feedback && d().topScreen() != screen) // it closes when it sends
            fillFeedback();
        QVERIFY(d().tap(button));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return settled(method, 2); }, 10000));
        QCOMPARE(backend().requestsFor(method).size(), 2);
    }
};

QTEST_MAIN(TestOneRequest)
#include "tst_onerequest.moc"
