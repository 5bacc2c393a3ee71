/*
 * Resets the login password with an SMS code. The code button checks the number, starts the
 * countdown and requests a code. Submit checks all four fields in a fixed order and sends one
 * reset at a time through m_request. An accepted reset pops back one page, while the back button
 * goes to the root.
 */
#include "account/ForgetPSWViewController.h"

#include "account/AccountForm.h"
#include "account/VerifyCodeCountdown.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {
const QString kFault = QStringLiteral("连接已断开，请检查手机网络");

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

ForgetPSWViewController::ForgetPSWViewController(QWidget *parent)
    : ViewController(parent)
{
}

void ForgetPSWViewController::viewDidLoad()
{
    setTitle(QStringLiteral("重置登录密码"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));

    const int w = Window::kWidth;
    // 177 pixels high: rows of 44, 43, 43 and 44 with three 1-pixel separators, at y 44, 88 and
    // 132.
    View *panel = AccountForm::panel(this, QRect(0, 15, w, 177));
    mobileNum = AccountForm::field(
        panel, QRect(15, 0, w - 30, 44), QStringLiteral("请输入手机号"), QStringLiteral("mobileNum"));
    mobileNum->setKeyboardType(TextField::KeyboardType::NumberPad);
    // The code field is 150 pixels narrower than the others to leave room for the code button,
    // which ends 15 pixels from the right edge.
    verificationText = AccountForm::field(
        panel, QRect(15, 45, w - 150, 43), QStringLiteral("请输入验证码"), QStringLiteral("verificationText"));
    verificationText->setKeyboardType(TextField::KeyboardType::NumberPad);
    tNewText = AccountForm::field(
        panel, QRect(15, 89, w - 30, 43), QStringLiteral("请输入8-22位新密码"), QStringLiteral("tNewText"));
    secondText = AccountForm::field(
        panel, QRect(15, 133, w - 30, 44), QStringLiteral("请再次输入新密码"), QStringLiteral("secondText"));
    tNewText->setSecureTextEntry(true);
    secondText->setSecureTextEntry(true);
    for (int y : { 44, 88, 132 })
        AccountForm::separator(panel, QRect(15, y, w - 15, 1));

    verifyButton = AccountForm::codeButton(panel, QRect(w - 125, 52, 110, 30), QStringLiteral("发送验证码"),
        QColor(0x00, 0xFF, 0x00), QStringLiteral("verifyButton"));
    // The system green is too light for text on white.
    verifyButton->setTitleColor(QColor(0x3C, 0xB0, 0x3C));
    connect(verifyButton, &Button::clicked, this, &ForgetPSWViewController::sendVerifyCode);

    _manager = new KvRequestManager(this);

    submitBtn = AccountForm::confirmButton(
        this, QRect(15, 222, w - 30, 44), QStringLiteral("提交"), QStringLiteral("submitBtn"));
    connect(submitBtn, &Button::clicked, this, &ForgetPSWViewController::submitBTN);

    m_countdown = new VerifyCodeCountdown(verifyButton,
        { QStringLiteral("60秒重新验证"), 10, QStringLiteral("%d秒后重新发送"), false, QStringLiteral("发送验证码"),
            12 },
        this);
}

void ForgetPSWViewController::mousePressEvent(QMouseEvent *event)
{
    // A press outside the fields drops the keyboard from all four before the base handling.
    for (TextField *field : { mobileNum, verificationText, tNewText, secondText })
        field->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

void ForgetPSWViewController::leftClick()
{
    // Back goes to the root page, unlike a successful submit, which pops one page.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}

void ForgetPSWViewController::sendVerifyCode()
{
    const QString mobile = mobileNum->text();
    // Empty and malformed numbers get different messages, checked in that order.
    if (mobile.isEmpty()) {
        toast(QStringLiteral("请输入手机号"));
        return;
    }
    if (!KvSimpleManager::sharedInstance()->validateMobile(mobile)) {
        toast(QStringLiteral("请输入正确的手机号"));
        return;
    }
    // requestVerifyCode checks the number again, so it is also guarded when called on its own.
    requestVerifyCode();
}

void ForgetPSWViewController::requestVerifyCode()
{
    // Ignores the call when the number is invalid or while the countdown runs.
    if (!KvSimpleManager::sharedInstance()->validateMobile(mobileNum->text()) || m_countdown->isRunning())
        return;
    // Started before the request, so further taps are stopped while the request is out.
    m_countdown->start();
    _manager->getOldVerifyForgetCodeWithMobel(
        mobileNum->text(),
        [this](const QJsonObject &reply) {
            toast(Json::text(reply.value(QLatin1String("message"))));
            // Only a reply that carries no result at all lets the person ask again at once.
            if (!reply.contains(QLatin1String("result")))
                m_countdown->reset(QStringLiteral("获取验证码"), 12);
        },
        [](const QString &) { toast(kFault); });
}

void ForgetPSWViewController::submitBTN()
{
    // While a reset is out, further taps do nothing.
    if (m_request.isOut())
        return;
    const QString mobile = mobileNum->text();
    const QString password = tNewText->text();
    QString refusal;
    // The first failing check decides the message. The length check comes after the match, so
    // "abc" typed twice fails with the 8-to-22 message. Length counts QString units.
    if (mobile.isEmpty())
        refusal = QStringLiteral("请输入手机号");
    else if (!KvSimpleManager::sharedInstance()->validateMobile(mobile))
        refusal = QStringLiteral("请输入正确的手机号");
    else if (verificationText->text().isEmpty())
        refusal = QStringLiteral("请输入正确的验证码");
    else if (password.isEmpty())
        refusal = QStringLiteral("请输入新密码");
    else if (password != secondText->text())
        refusal = QStringLiteral("请保证两次输入的密码相同");
    else if (password.size() < 8 || password.size() > 22)
        refusal = QStringLiteral("请输入8位到22位字符");
    if (!refusal.isEmpty()) {
        toast(refusal);
        return;
    }
    requestSubmitData();
}

void ForgetPSWViewController::requestSubmitData()
{
    m_request.send([this] {
        return _manager->retrieveLoginPasswordWithMobile(
            mobileNum->text(), verificationText->text(), tNewText->text(),
            [this](const QJsonObject &reply) {
                // Any result other than 1 shows the backend's message and keeps the page; success
                // pops back one page.
                if (Json::integer(reply.value(QLatin1String("result"))) != 1) {
                    toast(Json::text(reply.value(QLatin1String("message"))));
                    return;
                }
                toast(QStringLiteral("提交成功"));
                if (NavigationController *nav = navigationController())
                    nav->popViewController(true);
            },
            [](const QString &) { toast(kFault); });
    });
}
