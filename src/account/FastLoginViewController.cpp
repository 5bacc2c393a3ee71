/*
 * Runs the SMS-code login. The code button checks the number, starts a countdown on the button and
 * asks the backend for a code. The submit button checks the number and the code, then sends one
 * login at a time through m_login. A reply that yields an account logs out the previous one,
 * stores the new session and returns to the root page.
 */
#include "account/FastLoginViewController.h"

#include "account/AccountForm.h"
#include "account/AccountLogout.h"
#include "account/VerifyCodeCountdown.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);
const QColor kConfirm(0x64, 0xBC, 0x42);
const QColor kCodeBorder(0x5B, 0xB4, 0x16);
const QString kDisconnected = QStringLiteral("连接已断开，请检查手机网络");

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

FastLoginViewController::FastLoginViewController(QWidget *parent)
    : ViewController(parent)
{
}

void FastLoginViewController::viewDidLoad()
{
    setBackgroundColor(kBackground);
    setTitle(QStringLiteral("快速登录"));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));
    _manager = new KvRequestManager(this);

    auto *fields = new View(this);
    fields->setBackgroundColor(Qt::white);
    // 89 pixels high: two 44-pixel rows with a 1-pixel separator between them.
    fields->setGeometry(0, 20, 375, 89);

    mobileText = AccountForm::field(fields, QRect(15, 0, 345, 44), QStringLiteral("请输入手机号"),
                                    QStringLiteral("mobileText"));
    mobileText->setKeyboardType(TextField::KeyboardType::NumberPad);
    AccountForm::separator(fields, QRect(15, 44, 360, 1));
    varifyText = AccountForm::field(fields, QRect(15, 45, 235, 44), QStringLiteral("请输入验证码"),
                                    QStringLiteral("varifyText"));
    varifyText->setKeyboardType(TextField::KeyboardType::NumberPad);

    varityButton = new Button(QStringLiteral("发送验证码"), fields);
    varityButton->setObjectName(QStringLiteral("varityButton"));
    varityButton->setTitleFont(Font::system(12));
    varityButton->setTitleColor(kCodeBorder);
    varityButton->setTitleColor(QColor(0x99, 0x99, 0x99), Button::State::Disabled);
    varityButton->setCornerRadius(3);
    varityButton->setBorder(1, kCodeBorder);
    // The button sits vertically centred in the second row: 45 + (44 - 30) / 2 = 52.
    varityButton->setGeometry(260, 52, 100, 30);
    connect(varityButton, &Button::clicked, this, &FastLoginViewController::varifyButtonCode);

    submitBtn = new Button(QStringLiteral("登录"), this);
    submitBtn->setObjectName(QStringLiteral("submitBtn"));
    submitBtn->setTitleFont(Font::system(17));
    submitBtn->setTitleColor(Qt::white);
    submitBtn->setBackgroundColor(kConfirm);
    submitBtn->setCornerRadius(3);
    submitBtn->setGeometry(15, 134, 345, 44);
    connect(submitBtn, &Button::clicked, this, &FastLoginViewController::varifyButtonSubmit);

    m_countdown = new VerifyCodeCountdown(varityButton,
        { QStringLiteral("60秒后重新获取"), 12, QStringLiteral("%d秒后重新获取"), false, QStringLiteral("发送验证码"),
            12 },
        this);
}

void FastLoginViewController::mousePressEvent(QMouseEvent *event)
{
    // A press outside the fields drops the keyboard from both before the base handling.
    mobileText->resignFirstResponder();
    varifyText->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

void FastLoginViewController::leftClick()
{
    // Back goes all the way to the root, not just one page.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}

void FastLoginViewController::varifyButtonCode()
{
    const QString mobile = mobileText->text();
    if (!KvSimpleManager::sharedInstance()->validateMobile(mobile)) {
        // An empty number and a malformed one get different messages.
        toast(mobile.isEmpty() ? QStringLiteral("请输入手机号") : QStringLiteral("请输入正确的手机号"));
        return;
    }
    // While the countdown runs, a tap neither restarts it nor asks for another code.
    if (m_countdown->isRunning())
        return;
    // The countdown starts before the request, so taps made while the request is out are already
    // stopped.
    m_countdown->start();
    getVarifyCode();
}

void FastLoginViewController::getVarifyCode()
{
    _manager->getOldVerifyFastCodeWithMobel(
        mobileText->text(),
        [this](const QJsonObject &reply) {
            toast(Json::text(reply.value(QLatin1String("message"))));
            // Any result other than 1 resets the countdown so the person can ask again at once; a
            // network failure leaves it running.
            if (Json::integer(reply.value(QLatin1String("result"))) != 1)
                m_countdown->reset();
        },
        [](const QString &) { toast(kDisconnected); });
}

void FastLoginViewController::varifyButtonSubmit()
{
    // The backend takes a code once: a second login with it while the first is out would be refused and say so over
    // the first one's answer.
    if (m_login.isOut())
        return;
    const QString mobile = mobileText->text();
    const QString code = varifyText->text();
    // The checks run in this order. With a valid number and a code the login goes out. An empty
    // code is reported even when the number is also bad. Otherwise the number is at fault: an
    // empty number with code 1234 gives 请输入手机号.
    if (KvSimpleManager::sharedInstance()->validateMobile(mobile) && !code.isEmpty()) {
        // Nothing holds the fields while the request is out: the reply is about the number that was sent.
        m_login.send([&] {
            return _manager->registCodeLoginWithsmsCode(
                code, mobile, [this, mobile](const QJsonObject &reply) { loginReply(reply, mobile); },
                [](const QString &) { toast(kDisconnected); });
        });
    } else if (code.isEmpty()) {
        toast(QStringLiteral("请输入验证码"));
    } else {
        toast(mobile.isEmpty() ? QStringLiteral("请输入手机号") : QStringLiteral("请输入正确的手机号"));
    }
}

void FastLoginViewController::loginReply(const QJsonObject &reply, const QString &mobile)
{
    // A missing account with result 1 shows the fixed no-account message; any other result shows
    // the backend's own message.
    const std::optional<QJsonObject> account = KvSimpleManager::loginAccount(reply);
    if (!account) {
        toast(Json::integer(reply.value(QLatin1String("result"))) == 1
                ? KvSimpleManager::kNoAccountMessage
                : Json::text(reply.value(QLatin1String("message"))));
        return;
    }
    toast(QStringLiteral("登录成功"));
    // Another account's stored password must not log that account in silently at the next launch, nor its
    // pictures stay for this one.
    AccountLogout::beforeLoginAs(mobile);
    // Both the stored "islogin" flag and the session's login state are set, and the session gets
    // the account's data before its login flag.
    UserDefaults::standard()->set(QStringLiteral("islogin"), QStringLiteral("1"));
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    session->setDataWithInfo(*account);
    session->setIsLogin(true);
    // Success returns to the root page, as back does.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}
