/*
 * Drives the password login page; viewDidLoad builds two fields, a login button and links to the
 * forgotten-password, SMS-login and register pages. A login tap checks the number, then a 200 ms
 * scheduled call, restarted by each tap, runs requestData. That shows a HUD and sends mobile and
 * password through the page's own KvRequestManager. loginReply or loginFault hides the HUD and
 * toasts. A reply with an account stores the password through LoginCredentials, sets the session
 * and pops to the root.
 */
#include "account/LoginViewController.h"

#include "account/AccountForm.h"
#include "account/AccountLogout.h"
#include "account/FastLoginViewController.h"
#include "account/ForgetPSWViewController.h"
#include "account/RegisterViewController.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/LoginCredentials.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "net/HttpOperation.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TextField.h"
#include "ui/View.h"

#include <QMouseEvent>

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);
const QColor kConfirm(0x64, 0xBC, 0x42);

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

// Builds the blue 14-point link-style buttons below the login button; callers set alignment and
// geometry.
Button *textButton(const QString &title, QWidget *parent)
{
    auto *button = new Button(title, parent);
    button->setTitleFont(Font::system(14));
    button->setTitleColor(QColor(0x1C, 0x5D, 0x9F));
    return button;
}
} // namespace

LoginViewController::LoginViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
}

// A request still out is cancelled because its reply callbacks capture this. _httpRequest is a
// QPointer, so it is null if the operation object is already gone.
LoginViewController::~LoginViewController()
{
    if (_httpRequest)
        _httpRequest->cancel();
}

void LoginViewController::viewDidLoad()
{
    setTitle(QStringLiteral("登录"));
    setBackgroundColor(kBackground);

    auto *fields = new View(this);
    fields->setBackgroundColor(Qt::white);
    // Height 89 is two 44-pixel rows plus the 1-pixel separator between them: 44 + 1 + 44.
    fields->setGeometry(0, 20, 375, 89);

    mobelTextField = AccountForm::field(fields, QRect(15, 0, 345, 44), QStringLiteral("请输入手机号"),
                                        QStringLiteral("mobelTextField"));
    mobelTextField->setKeyboardType(TextField::KeyboardType::NumberPad);
    AccountForm::separator(fields, QRect(15, 44, 360, 1));
    passWordTextField = AccountForm::field(fields, QRect(15, 45, 345, 44), QStringLiteral("请输入密码"),
                                           QStringLiteral("passWordTextField"));
    passWordTextField->setSecureTextEntry(true);

    loginButton = new Button(QStringLiteral("登录"), this);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    loginButton->setTitleFont(Font::system(17));
    loginButton->setTitleColor(Qt::white);
    loginButton->setBackgroundColor(kConfirm);
    loginButton->setCornerRadius(3);
    // The fields end at y 109 (20 + 89), so the button sits 25 pixels below them.
    loginButton->setGeometry(15, 134, 345, 44);
    connect(loginButton, &Button::clicked, this, &LoginViewController::loginBtnDown);

    Button *forget = textButton(QStringLiteral("忘记密码？"), this);
    forget->setContentHorizontalAlignment(Qt::AlignLeft);
    forget->setGeometry(15, 190, 120, 30);
    connect(forget, &Button::clicked, this, &LoginViewController::forgetPSW);

    Button *fast = textButton(QStringLiteral("短信验证码登录"), this);
    fast->setContentHorizontalAlignment(Qt::AlignRight);
    fast->setGeometry(220, 190, 140, 30);
    connect(fast, &Button::clicked, this, &LoginViewController::fastLogging);

    createNavItem();
}

void LoginViewController::createNavItem()
{
    auto *right = new Button(QStringLiteral("注册"));
    right->setTitleFont(Font::system(16));
    right->setTitleColor(Qt::white);
    right->setGeometry(280, 0, 33, 33);
    connect(right, &Button::clicked, this, &LoginViewController::rightClick);
    navigationItem()->setRightBarButtonItem(right);

    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));
}

// A press reaching the page itself takes focus from both fields before normal handling.
void LoginViewController::mousePressEvent(QMouseEvent *event)
{
    tapDown();
    ViewController::mousePressEvent(event);
}

void LoginViewController::tapDown()
{
    if (mobelTextField)
        mobelTextField->resignFirstResponder();
    if (passWordTextField)
        passWordTextField->resignFirstResponder();
}

void LoginViewController::loginBtnDown()
{
    // A valid number is checked first, so the empty-number message relies on validateMobile
    // rejecting an empty string. Any other invalid text gets the format message.
    const QString mobile = mobelTextField->text();
    if (KvSimpleManager::sharedInstance()->validateMobile(mobile)) {
        // Only the last of quick repeated taps sends a request.
        Scheduler *scheduler = Scheduler::instance();
        if (m_pending)
            scheduler->cancel(m_pending);
        // Example: three taps 100 ms apart each cancel the previous timer, so one request goes out
        // 200 ms after the last tap. m_pending is cleared before the request, so a later tap
        // schedules afresh.
        m_pending = scheduler->after(200, this, [this] {
            m_pending = 0;
            todoSomething();
        });
    } else if (mobile.isEmpty()) {
        toast(QStringLiteral("手机号不能为空"));
    } else {
        toast(QStringLiteral("请输入正确的手机号"));
    }
}

void LoginViewController::todoSomething()
{
    requestData();
}

void LoginViewController::requestData()
{
    m_hud = ProgressHud::show(this, true);
    // The focused field still takes keys while the request is out: the reply is about what was sent.
    const QString mobile = mobelTextField->text();
    const QString password = passWordTextField->text();
    // The returned operation is kept so the destructor can cancel it.
    _httpRequest = _manager->loginWithMobleNum(
        mobile, password, [this, mobile, password](const QJsonObject &reply) { loginReply(reply, mobile, password); },
        [this](const QString &) { loginFault(); });
}

void LoginViewController::hideHud()
{
    if (m_hud)
        m_hud->hide(true);
    // Cleared even when the HUD is already gone, so a second call does nothing.
    m_hud = nullptr;
}

void LoginViewController::loginReply(const QJsonObject &reply, const QString &mobile, const QString &password)
{
    hideHud();
    const QJsonValue result = reply.value(QLatin1String("result"));
    const std::optional<QJsonObject> account = KvSimpleManager::loginAccount(reply);
    // Result 1 with no account that loginAccount can find shows only the fixed no-account message.
    // Otherwise a result of "1" toasts success and any other result shows the backend's message;
    // the login then goes on only if an account was found.
    if (!account && Json::integer(result) == 1) {
        toast(KvSimpleManager::kNoAccountMessage);
        return;
    }
    toast(Json::text(result) == QLatin1String("1") ? QStringLiteral("登录成功")
                                                   : Json::text(reply.value(QLatin1String("message"))));
    if (!account)
        return;

    // Runs first, with the mobile that was sent, before the new password and session are written.
    AccountLogout::beforeLoginAs(mobile);
    UserDefaults *defaults = UserDefaults::standard();
    // The password goes to the keychain only, never to the user defaults.
    defaults->remove(QStringLiteral("userpwd"));
    LoginCredentials::savePassword(password);
    defaults->set(QStringLiteral("islogin"), QStringLiteral("1"));

    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The account data is in place before the login flag turns true.
    session->setDataWithInfo(*account);
    session->setIsLogin(true);
    // Popping to the root removes this page and whatever pushed it.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}

void LoginViewController::loginFault()
{
    hideHud();
    // Every failure gets the same network message; the error text is ignored.
    toast(QStringLiteral("连接已断开，请检查手机网络"));
}

void LoginViewController::forgetPSW()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new ForgetPSWViewController, true);
}

void LoginViewController::fastLogging()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new FastLoginViewController, true);
}

void LoginViewController::rightClick()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RegisterViewController, true);
}

// Back returns to the root, not one level, so the page that pushed the login is also left.
void LoginViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}
