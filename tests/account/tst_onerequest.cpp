/*
 * Drives the app through its real pages against a scripted backend to check that the buttons in
 * its data rows send one request while an earlier one is unanswered, and send again once the
 * answer has come. Each test slot gets a fresh AppHarness from init and drops it in cleanup.
 * Helpers reach a page as a user would: they launch logged in or out, tap tabs and type into
 * fields. A test then queues a delayed first reply with slow() and sets a different default reply,
 * so any second request would change what shows. Request counts come from the backend's recorded
 * requests, and settled() waits until no network activity is left; the star and swipe-delete tests
 * apply the same check to favourites.
 */
#include "account/SetRealNameViewController.h"
#include "app/KvSimpleManager.h"
#include "app/TqTools.h"
#include "net/NetworkActivity.h"
#include "stations/MyCollectedViewController.h"
#include "stations/StationDetailsTitleView.h"
#include "stations/StationDetailsViewController.h"
#include "stations/StationsFixture.h"
#include "support/AppHarness.h"
#include "support/FormInput.h"
#include "support/LoggedInLaunch.h"
#include "ui/ActivityView.h"
#include "ui/Button.h"

#include <QPushButton>
#include <QtTest>

namespace {
// Long enough for every later press to come while the first request is still out.
constexpr int kSlowMs = 1500;
// Message of the delayed first reply, which carries result "0"; most data rows expect it on screen
// afterwards.
const QString kRefused = QStringLiteral("请稍后再试");
// Message of the default reply with result "1"; it can only show if a second request went out, and
// then the answer check fails.
const QString kAccepted = QStringLiteral("操作成功");

// One value per page under test; open() turns each into the taps and typing that reach and fill
// it. MobileChange and MobileChangeCode share one route, and so do the two login values up to the
// code-login branch.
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
    PasswordLogin,
    CodeLogin,
};

// An answer that comes once every press below has been made.
BackendFake::Reply slow(const QJsonObject &answer)
{
    // The JSON reply with a delay added. Example: the three 200 ms advances between presses in
    // oneRequestWhileItIsOut add up to 600 ms, below the 1500 ms delay.
    BackendFake::Reply reply = BackendFake::json(answer);
    reply.delayMs = kSlowMs;
    return reply;
}

// A fixture station tagged with the collection id that the favourites list and its removal use;
// swipeDeleteOnce builds ids 7 and 9 this way and then checks which one is left.
QJsonObject favourite(int id, const QString &name)
{
    QJsonObject s = StationsFixture::station(name);
    s.insert("stationCollectionId", id);
    return s;
}

// A solid 240 x 160 picture handed to the image picker as an identity-card photo; only its
// acceptance by the page is checked, not its content.
QImage cardPhoto()
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(qRgb(200, 60, 30));
    return image;
}
} // namespace

// Registers Page with the meta-type system, so QTest::addColumn<Page> and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(Page)

// Every button that asks the backend to change something sends one request however often it is pressed while that
// request is out, and works again once the answer came.
class TestOneRequest : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and reset in cleanup, so no page, timer or queued reply carries over from
    // one data row to the next.
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    BackendFake &backend() { return h->backend(); }

    // paypwdsucc is written only when non-empty, so the default call keeps LoggedInLaunch's own
    // value. Callers pass "1","1" for the card and reset-pay-password pages and "1","0" for
    // setting a pay password.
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
        // Only the first list query gets the queued cards; the query is awaited at exactly one
        // request before later queries fall back to an empty array.
        backend().setDefault("queryBindingCardInfo", BackendFake::ok(QJsonArray()));
        d().advance(100);
    }
    // With paypwdsucc "0" the settings offer to set a pay password. The code request is answered
    // with success, and the 3000 ms advance is the same time the data rows allow for a toast to
    // clear before the code is typed.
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
    // button is a Latin-1 object name; front chooses the flag that is awaited, ischoose for the
    // front photo and ischoose2 for the back.
    void pickPhoto(const char *button, bool front)
    {
        QVERIFY(d().tap(QString::fromLatin1(button)));
        QVERIFY(d().tapAlertButton(QStringLiteral("从手机相册上传")));
        QVERIFY(h->imagePicker().pick(cardPhoto()));
        d().advance(500);
        auto *page = qobject_cast<SetRealNameViewController *>(d().topScreen());
        QVERIFY(d().waitFor([&] { return front ? page->ischoose : page->ischoose2; }));
    }
    // Also called by the test after the feedback page closes on a send, so the retry finds a
    // filled form.
    void fillFeedback()
    {
        QVERIFY(d().tap("反馈意见"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("问题反馈"));
        QVERIFY(d().type("opinion", "充电桩很好用"));
        QVERIFY(d().type("contact", "13800138000"));
    }

    // The station's details from the map's list, its favourite state query answered with stateReply.
    void openStation(const BackendFake::Reply &stateReply = BackendFake::json(QJsonObject { { "result", "0" } }))
    {
        StationsFixture::launch(*h, true);
        TqTools::shanreQueltInstance()->user_lat = "39.990000";
        TqTools::shanreQueltInstance()->user_lon = "116.480000";
        backend().enqueue("getStakeList", BackendFake::ok(QJsonArray { StationsFixture::station("望京站") }));
        QVERIFY(d().tap("My_list"));
        QVERIFY(d().waitFor([&] { return d().isVisible("望京站"); }));
        backend().enqueue("queryByStationName", BackendFake::ok(QJsonArray {}));
        backend().enqueue("queryChargeCollectionInfo", stateReply);
        QVERIFY(d().tap("望京站"));
        StationsFixture::waitFor(*h, "queryByStationName");
        StationsFixture::waitFor(*h, "queryChargeCollectionInfo");
        // Each poll advances 100 ms and the wait ends once no activity view is current, so later
        // presses do not land on the loading overlay.
        QVERIFY(d().waitFor([&] {
            d().advance(100);
            return !ActivityView::current();
        }));
    }
    // Empty when the top screen is not the station details page, so the comparison fails instead
    // of dereferencing null.
    QString starImage()
    {
        auto *page = qobject_cast<StationDetailsViewController *>(d().topScreen());
        return page ? page->headerView()->collectButton->imageName(Button::State::Normal) : QString();
    }
    // Drags 120 px left from the row's centre to reveal its delete button, waits 500 ms, then
    // presses the first visible button with that title. If none is found, nothing is pressed, and
    // the caller's request counts show it.
    void swipeDelete(MyCollectedViewController *page, int row, bool doubleClick = false)
    {
        TableView *table = page->tabbleview();
        const QPoint at = StationsFixture::rowCentre(table, { 0, row });
        d().drag(table->window(), at, at - QPoint(120, 0));
        d().advance(500);
        for (QPushButton *b : table->viewport()->findChildren<QPushButton *>()) {
            if (b->isVisible() && b->text() == QStringLiteral("删除")) {
                if (doubleClick)
                    d().doubleClick(b, 100);
                else
                    d().tap(b);
                return;
            }
        }
    }

    // Reaches the page as a person does and fills its form so that the button sends.
    void open(Page page)
    {
        // Every case stops with the form filled but its submit button not pressed. A failed
        // QVERIFY returns only from open, which is why the caller checks currentTestFailed.
        switch (page) {
        case Page::NewCards:
            openCards({});
            QVERIFY(d().tap("top_btn_ic_add"));
            QVERIFY(d().type("CardsNumber", "8860000187654321"));
            QVERIFY(d().type("CardsPassWord", "123456"));
            break;
        case Page::RelieveCards:
            // One bound card with a number and a balance, so the list has a row to tap.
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
        // Both rows land on the same filled form; they differ only in the button and method their
        // data row names.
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
            // Structured bindings over pairs of UTF-8 literals, converted to QString for each
            // field.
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
        case Page::Correction:
            // Uses openStation's default state reply of result "0", then settles the correction
            // page before the test presses.
            openStation();
            QVERIFY(d().tap("我要纠错"));
            StationsFixture::settle(*h);
            break;
        case Page::PasswordLogin:
        case Page::CodeLogin:
            launchLoggedOut();
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap("headImageButton"));
            // The code login first switches to its own page and checks that page's title before
            // typing.
            if (page == Page::CodeLogin) {
                QVERIFY(d().tap("短信验证码登录"));
                QCOMPARE(d().navigationTitle(), QStringLiteral("快速登录"));
                QVERIFY(typeInto(d(), { { "请输入手机号", "13800138000" }, { "请输入验证码", "123456" } }));
            } else {
                QVERIFY(typeInto(d(), { { "请输入手机号", "13800138000" }, { "请输入密码", "ampora123" } }));
            }
            break;
        }
    }

    // The answer on show: the topmost alert's title and message, else the toast.
    QString answer()
    {
        // Title and message joined with '|', as in the unbind row's expected text. With no alert
        // it returns the toast, which is empty when none shows; the personal-information row
        // expects exactly that.
        if (const auto alert = d().alert())
            return alert->title + u'|' + alert->message;
        return d().toast();
    }
    // Every request has had its answer, or its failure.
    bool settled(const QString &method, int count)
    {
        // Both conditions are needed: the recorded count alone can be reached before the reply is
        // handled, and a zero activity count alone can hold before the request starts.
        return backend().requestsFor(method).size() >= count && NetworkActivity::instance()->count() == 0;
    }

private Q_SLOTS:
    void init()
    {
        // The session singleton outlives each harness, so its login flag is cleared before the new
        // harness is built.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    // shown is compared with answer(). freedAfterMs is advanced after any alert is dismissed and
    // before the second press.
    void oneRequestWhileItIsOut_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown"); // what the refusal leaves on screen
        QTest::addColumn<int>("freedAfterMs"); // until the page takes a press again (a toast or a countdown)
        QTest::newRow("bind a card") << Page::NewCards << "userChargeBinding"
                                     << "ClickBinDing" << kRefused << 3000;
        // This refusal shows as an alert, not a toast; tapping its first button frees the page, so
        // no wait is needed.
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
        QTest::newRow("password login") << Page::PasswordLogin << "login"
                                        << "loginButton" << kRefused << 3000;
        // The code is used up by the first login.
        QTest::newRow("code login") << Page::CodeLogin << "registCodeLogin"
                                    << "submitBtn" << kRefused << 3000;
    }
    void oneRequestWhileItIsOut()
    {
        QFETCH(Page, page);
        QFETCH(QString, method);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(int, freedAfterMs);
        open(page);
        // Ends the test when open() failed part way, instead of pressing on a page that was never
        // reached.
        if (QTest::currentTestFailed())
            return;
        // A QPointer, so the comparison with the top screen stays valid if the page is destroyed
        // when it closes.
        QPointer<ViewController> screen = d().topScreen();
        backend().enqueue(method, slow(QJsonObject { { "result", "0" }, { "message", kRefused } }));
        // Had a second request gone out, its answer would differ from the first one's.
        backend().setDefault(method, BackendFake::json(QJsonObject { { "result", "1" }, { "message", kAccepted } }));

        // A double click, a press once the request is out, and the return key.
        QVERIFY(d().tap(button));
        // Its result is not checked: a press that the page blocks may fail to land, and that is
        // allowed.
        d().tap(button);
        d().advance(200);
        // Waits until the first request is recorded, so the next press and the Return key come
        // while it is out.
        QVERIFY(d().waitFor([&] { return !backend().requestsFor(method).isEmpty(); }));
        d().tap(button);
        d().advance(200);
        d().pressReturn();
        d().advance(200);

        QVERIFY(d().waitFor([&] { return settled(method, 1); }, 10000));
        QCOMPARE(backend().requestsFor(method).size(), 1);
        QCOMPARE(answer(), shown);
        // More than one alert would mean the answer was handled more than once.
        QVERIFY(d().alertCount() <= 1);

        // Nothing stays stuck: after the answer the button sends again.
        if (d().alert())
            QVERIFY(d().tapAlertButton(d().alert()->buttons.first()));
        // Examples: 3000 ms lets a refusal toast go, 0 suits the alert and silent rows, and 61000
        // outlasts the mobile-code countdown.
        d().advance(freedAfterMs);
        if (page == Page::Feedback && d().topScreen() != screen) // it closes when it sends
            fillFeedback();
        // This press must send; the default reply answers it with result "1".
        QVERIFY(d().tap(button));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return settled(method, 2); }, 10000));
        QCOMPARE(backend().requestsFor(method).size(), 2);
    }

    // The star pressed again and again while its answer is on the way: one add, or one add and the one removal its
    // refusal leads to, and the star and the toast then say what the backend holds.
    void favouriteStarOnce_data()
    {
        QTest::addColumn<QJsonObject>("state"); // the state query's answer on opening
        QTest::addColumn<QJsonObject>("added"); // the first add's answer
        QTest::addColumn<int>("removals");
        QTest::addColumn<QString>("star");
        QTest::addColumn<QString>("toast");
        // none is a bare result "0"; found lists collection id 12; added returns the new id as the
        // string "40".
        const QJsonObject none { { "result", "0" } };
        const QJsonObject found { { "result", "1" },
            { "data", QJsonArray { QJsonObject { { "stationCollectionId", 12 } } } } };
        const QJsonObject added { { "result", "1" }, { "data", QJsonObject { { "stationCollectionId", "40" } } } };
        QTest::newRow("made a favourite") << none << added << 0 << "shoucang.png"
                                          << "收藏成功";
        // The add is refused: the star removes what the state query found.
        QTest::newRow("a favourite removed") << found << none << 1 << "collect"
                                             << "取消收藏成功";
    }
    void favouriteStarOnce()
    {
        QFETCH(QJsonObject, state);
        QFETCH(QJsonObject, added);
        QFETCH(int, removals);
        QFETCH(QString, star);
        QFETCH(QString, toast);
        openStation(BackendFake::json(state));
        if (QTest::currentTestFailed())
            return;
        // The star is pressed only after the state query on opening has been handled.
        QVERIFY(d().waitFor([&] { return settled("queryChargeCollectionInfo", 1); }));
        // The first add and the first removal each answer after 1500 ms; anything after them gets
        // the defaults set below.
        backend().enqueue("collectionChargePoint", slow(added));
        backend().enqueue("cancleCollectionInfo", slow(QJsonObject { { "result", "1" } }));
        // What a backend that already holds the station answers a second add, and a removal of what is gone.
        backend().setDefault("collectionChargePoint", slow(QJsonObject { { "result", "0" } }));
        backend().setDefault("cancleCollectionInfo", BackendFake::json(QJsonObject { { "result", "0" } }));

        // Three presses about a second apart, then more while a removal is out.
        QVERIFY(d().tap("collectStar"));
        // Presses at 0, 1000 and 2000 ms of advanced time, with the first add's reply due at 1500
        // ms.
        for (int press = 0; press < 2; ++press) {
            d().advance(1000);
            d().tap("collectStar");
        }
        // Only in the refused row: two more presses once the removal is recorded, 1000 ms apart,
        // while it is still out.
        if (removals) {
            QVERIFY(d().waitFor([&] { return !backend().requestsFor("cancleCollectionInfo").isEmpty(); }));
            d().tap("collectStar");
            d().advance(1000);
            d().tap("collectStar");
        }
        QVERIFY(d().waitFor([&] { return settled("collectionChargePoint", 1); }, 10000));
        QCOMPARE(backend().requestsFor("collectionChargePoint").size(), 1);
        QCOMPARE(backend().requestsFor("cancleCollectionInfo").size(), removals);
        // The removal carries the id found by the state query followed by a comma.
        if (removals)
            QCOMPARE(backend().requestsFor("cancleCollectionInfo").first().json.value("stationCollectionId"),
                QJsonValue("12,"));
        QCOMPARE(starImage(), star);
        QCOMPARE(d().toast(), toast);

        // The star is free again once the answers are in.
        d().advance(3000);
        QVERIFY(d().tap("collectStar"));
        QVERIFY(d().waitFor([&] { return settled("collectionChargePoint", 2); }, 10000));
        QCOMPARE(backend().requestsFor("collectionChargePoint").size(), 2);
    }

    // Until the state query has answered, the star does not know what a refused add would remove, and the query's
    // answer would overwrite the press's: a press meanwhile sends nothing.
    void favouriteStarWaitsForItsState()
    {
        // The state query reports id 12 but answers only after 1500 ms.
        openStation(slow(QJsonObject {
            { "result", "1" }, { "data", QJsonArray { QJsonObject { { "stationCollectionId", 12 } } } } }));
        if (QTest::currentTestFailed())
            return;
        backend().setDefault("collectionChargePoint", BackendFake::json(QJsonObject { { "result", "0" } }));
        backend().setDefault("cancleCollectionInfo", BackendFake::json(QJsonObject { { "result", "1" } }));
        // Confirms the state query is still out when the presses start.
        QVERIFY(NetworkActivity::instance()->count() > 0);
        // Presses at 0 and 1000 ms, both before the state reply at 1500 ms; neither may send an
        // add.
        d().tap("collectStar");
        d().advance(1000);
        d().tap("collectStar");
        QVERIFY(d().waitFor([&] { return settled("queryChargeCollectionInfo", 1); }, 10000));
        QVERIFY(backend().requestsFor("collectionChargePoint").isEmpty());
        QCOMPARE(starImage(), QStringLiteral("shoucang.png"));

        d().advance(1000);
        // Once the state is known, a press removes the favourite that the query found.
        QVERIFY(d().tap("collectStar"));
        QVERIFY(d().waitFor([&] { return settled("cancleCollectionInfo", 1); }, 10000));
        QCOMPARE(
            backend().requestsFor("cancleCollectionInfo").first().json.value("stationCollectionId"), QJsonValue("12,"));
        QCOMPARE(starImage(), QStringLiteral("collect"));
        QCOMPARE(d().toast(), QStringLiteral("取消收藏成功"));
    }

    // A swipe-delete on the favourites while one is out sends nothing; the first one's answer is what shows, and the
    // next swipe after it sends.
    void swipeDeleteOnce()
    {
        launchLoggedIn();
        // Two favourites with ids 7 and 9; the first row is the one built with 7.
        const QJsonObject list { { "result", "1" },
            { "data", QJsonArray { favourite(7, "望京站"), favourite(9, "酒仙桥站") } } };
        backend().enqueue("queryChargeCollectionInfo", BackendFake::json(list));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("我的收藏"));
        auto *page = qobject_cast<MyCollectedViewController *>(d().topScreen());
        QVERIFY(page);
        // Waits for both rows and for the loading overlay to go, so the swipes reach the table.
        QVERIFY(d().waitFor([&] { return page->CollectArray().size() == 2 && !ActivityView::current(); }));
        StationsFixture::settle(*h);

        backend().enqueue("cancleCollectionInfo", slow(QJsonObject { { "result", "1" } }));
        // The favourite is gone by the time a second removal of it arrives.
        backend().setDefault("cancleCollectionInfo", BackendFake::json(QJsonObject { { "result", "0" } }));

        // A double click on the first row's delete, then, once its request is recorded, a swipe on
        // the same row and one on the second, all while the removal is out.
        swipeDelete(page, 0, true);
        QVERIFY(d().waitFor([&] { return !backend().requestsFor("cancleCollectionInfo").isEmpty(); }));
        swipeDelete(page, 0);
        d().advance(200);
        swipeDelete(page, 1);
        QVERIFY(d().waitFor([&] { return settled("cancleCollectionInfo", 1); }, 10000));
        d().advance(100);
        QCOMPARE(backend().requestsFor("cancleCollectionInfo").size(), 1);
        QCOMPARE(d().toast(), QStringLiteral("删除收藏成功"));
        // One row is left and it carries id 9, so the single removal took the row with 7.
        QCOMPARE(page->CollectArray().size(), 1);
        QCOMPARE(page->CollectArray().first().stationCollectionId, 9);

        // After 3000 ms a swipe on the remaining row sends its removal with "9,"; the default
        // result "0" leads to the failure toast.
        d().advance(3000);
        swipeDelete(page, 0);
        QVERIFY(d().waitFor([&] { return settled("cancleCollectionInfo", 2); }, 10000));
        QCOMPARE(
            backend().requestsFor("cancleCollectionInfo").last().json.value("stationCollectionId"), QJsonValue("9,"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("删除失败"); }));
    }
};

// Generates the main function that builds a QApplication and runs this object's test slots.
QTEST_MAIN(TestOneRequest)
#include "tst_onerequest.moc"
