/*
 * Runs the registration page. viewDidLoad builds a white panel with the mobile, code and two
 * password fields, the code button, the register button and the agreement mark, then creates the
 * code countdown. The code button validates the mobile number, starts the countdown and asks for
 * an SMS code, resetting the countdown if the reply's result is not 1. The register button checks
 * the form in a fixed order and sends one registration at a time. On success it pops back to the
 * second page of the stack.
 */
#include "account/RegisterViewController.h"

#include "account/AccountForm.h"
#include "account/ProtocolViewController.h"
#include "account/VerifyCodeCountdown.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmColor.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "net/HttpOperation.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <QMouseEvent>

namespace {
// Every message on this page goes through the shared message view.
void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

const QString kFaultText = QStringLiteral("连接已断开，请检查手机网络");
const QString kCodeTitle = QStringLiteral("获取验证码");

} // namespace

RegisterViewController::RegisterViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
}

void RegisterViewController::viewDidLoad()
{
    setTitle(QStringLiteral("注册"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    // Starts ticked, matching the LR_agree image that createUserProtocal sets. buttonClick flips
    // the flag and the image together.
    markAgree = true;

    // What the page's interface file held: four fields on a white panel, the code button and the register button.
    auto *panel = new View(QRect(0, 15, Window::kWidth, 177), this);
    panel->setBackgroundColor(Qt::white);
    const int w = panel->width();
    // The code field is 150 narrower than the others. It ends at w - 135, leaving a 10-point gap
    // before the code button at w - 125.
    mobelTextFiled = AccountForm::field(panel, QRect(15, 0, w - 30, 44), QStringLiteral("请输入手机号"));
    codeTextField = AccountForm::field(panel, QRect(15, 44, w - 150, 44), QStringLiteral("请输入验证码"));
    passWordTextField
        = AccountForm::field(panel, QRect(15, 88, w - 30, 44), QStringLiteral("请设置8-22位字母或数字密码"));
    sureWordField = AccountForm::field(panel, QRect(15, 132, w - 30, 44), QStringLiteral("请再次输入密码"));
    passWordTextField->setSecureTextEntry(true);
    sureWordField->setSecureTextEntry(true);
    // The separators sit at the top edge of the second, third and fourth 44-high fields.
    for (int y : { 44, 88, 132 })
        AccountForm::separator(panel, QRect(15, y, w - 15, 1));

    testButton = new Button(kCodeTitle, panel);
    testButton->setObjectName(QStringLiteral("testButton"));
    testButton->setGeometry(w - 125, 51, 110, 30);
    testButton->setTitleFont(Font::system(12));
    testButton->setTitleColor(PmColor::colorWithHexString(QStringLiteral("#42E142")));
    testButton->setTitleColor(QColor(0x99, 0x99, 0x99), Button::State::Disabled);
    connect(testButton, &Button::clicked, this, &RegisterViewController::sendMessageBtnDown);

    submitButton = new Button(QStringLiteral("立即注册"), this);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setGeometry(15, 262, panel->width() - 30, 44);
    submitButton->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#64BC42")));
    submitButton->setTitleColor(Qt::white);
    submitButton->setTitleFont(Font::system(17));
    connect(submitButton, &Button::clicked, this, &RegisterViewController::subMitBtnDown);

    // This call needs submitButton to exist, because the mark is placed 40 above
    // submitButton->y().
    createUserProtocal();
    // Styles testButton and submitButton, so both must be built before this call.
    createUI();

    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this]() { leftClick(); }));

    mobelTextFiled->setKeyboardType(TextField::KeyboardType::NumberPad);
    codeTextField->setKeyboardType(TextField::KeyboardType::NumberPad);

    // Built last and bound to the code button. sendMessageBtnDown and getCodeRequest use
    // _countdown, so they depend on viewDidLoad having run.
    _countdown = new VerifyCodeCountdown(testButton,
        VerifyCodeCountdown::Texts {
            QStringLiteral("60秒后重新获取"), 10, QStringLiteral("%d秒后重新获取"), false, kCodeTitle, 12 },
        this);
}

void RegisterViewController::createUserProtocal()
{
    const int pageWidth = Window::kWidth;
    button1 = new Button(this);
    button1->setObjectName(QStringLiteral("agreeMark"));
    // Centres a 220-wide group: the 20-wide mark plus the 200-wide link. With a page width of 375,
    // x is (375 - 220) / 2 = 77.
    button1->setGeometry((pageWidth - 220) / 2, submitButton->y() - 40, 20, 20);
    button1->setBackgroundImage(QStringLiteral("LR_agree"));
    connect(button1, &Button::clicked, this, &RegisterViewController::buttonClick);

    auto *link = new Button(QStringLiteral("请认真阅读并同意《Ampora用户服务协议》"), this);
    link->setGeometry(button1->x() + 20, button1->y(), 200, 20);
    link->setTitleFont(Font::system(10));
    link->setTitleColor(QColor(0x00, 0x00, 0xFF));
    connect(link, &Button::clicked, this, &RegisterViewController::markBtnClick);
}

void RegisterViewController::createUI()
{
    testButton->setBorder(1, PmColor::colorWithHexString(QStringLiteral("#42E142")));
    testButton->setCornerRadius(5);
    submitButton->setCornerRadius(3);
}

void RegisterViewController::buttonClick()
{
    // The image is chosen from the old value before the flip. When ticked, the mark shows
    // LR_unagree and markAgree becomes false.
    button1->setBackgroundImage(markAgree ? QStringLiteral("LR_unagree") : QStringLiteral("LR_agree"));
    markAgree = !markAgree;
}

void RegisterViewController::markBtnClick()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new ProtocolViewController, true);
}

void RegisterViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void RegisterViewController::mousePressEvent(QMouseEvent *event)
{
    // A tap on the page background closes any open keyboard before normal press handling.
    tapDown();
    ViewController::mousePressEvent(event);
}

void RegisterViewController::tapDown()
{
    for (TextField *field :
        { mobelTextFiled.data(), codeTextField.data(), passWordTextField.data(), sureWordField.data() }) {
        // Fields that have been destroyed read as null through QPointer and are skipped.
        if (field)
            field->resignFirstResponder();
    }
}

void RegisterViewController::sendMessageBtnDown()
{
    const QString mobile = mobelTextFiled->text();
    // An empty number and a malformed one get different messages. In either case no countdown
    // starts and no request is sent.
    if (!KvSimpleManager::sharedInstance()->validateMobile(mobile)) {
        toast(mobile.isEmpty() ? QStringLiteral("手机号码不能为空") : QStringLiteral("请输入正确的手机号"));
        return;
    }
    // The countdown starts before the request goes out. getCodeRequest resets it only when a reply
    // arrives with a result other than 1.
    _countdown->start();
    tapDown();
    getCodeRequest();
}

void RegisterViewController::getCodeRequest()
{
    // The request itself toasts the reply's message.
    _manager->getVerifyCodeWithMobel(
        mobelTextFiled->text(),
        [this](const QJsonObject &reply) {
            // Any result other than 1 puts the button back to its title at size 12, so the user
            // can ask again.
            if (Json::integer(reply.value(QLatin1String("result"))) != 1)
                _countdown->reset(kCodeTitle, 12);
        },
        [](const QString &) { toast(kFaultText); });
}

void RegisterViewController::subMitBtnDown()
{
    // Taps are ignored while a registration is still outstanding.
    if (_httpRequest.isOut())
        return;
    // Checks run in this order: matching passwords, a non-empty code, the agreement, then the
    // password length in registerRequest. The mobile number is not checked again here.
    if (passWordTextField->text() != sureWordField->text()) {
        toast(QStringLiteral("两次密码输入不一致"));
        return;
    }
    if (codeTextField->text().isEmpty()) {
        toast(QStringLiteral("验证码不能为空"));
        return;
    }
    if (!markAgree) {
        toast(QStringLiteral("请勾选用户注册协议"));
        return;
    }
    registerRequest();
}

void RegisterViewController::registerRequest()
{
    const QString password = passWordTextField->text();
    // Reached only after the other checks pass. For example, two matching 6-character passwords
    // end at this message.
    if (!KvSimpleManager::sharedInstance()->validatePassword(password)) {
        toast(QStringLiteral("密码长度为8-22位。"));
        return;
    }
    _httpRequest.send([&] {
        return _manager->registerWithMobel(
            mobelTextFiled->text(), codeTextField->text(), password, kOrganCode, kCityCode,
            [this](const QJsonObject &reply) {
                // The reply's message is shown whatever the result.
                toast(Json::text(reply.value(QLatin1String("message"))));
                if (Json::integer(reply.value(QLatin1String("result"))) != 1)
                    return;
                NavigationController *nav = navigationController();
                if (!nav)
                    return;
                // On success the stack goes back to its second page. With [home, login, register]
                // it lands on login; with a single page it stays put.
                const QList<ViewController *> stack = nav->viewControllers();
                if (stack.size() > 1)
                    nav->popToViewController(stack.at(1), true);
            },
            [](const QString &) { toast(kFaultText); });
    });
}
