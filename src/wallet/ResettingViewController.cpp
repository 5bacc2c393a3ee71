/*
 * Builds the reset form: the masked account number, an SMS code field with its resend button, the
 * new password twice, and a submit button. The code button and submit both validate the session's
 * mobile rather than the masked field text, and both use the page's KvRequestManager. m_countdown,
 * made last in viewDidLoad, throttles code requests, and submit goes through m_request. A
 * successful reset toasts and pops back to the page that pushed this one.
 */
#include "wallet/ResettingViewController.h"
#include "wallet/BackBarButton.h"

#include "account/AccountForm.h"
#include "account/VerifyCodeCountdown.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "wallet/PayPWDViewController.h"

namespace {
// The green of the code button's title and border; both are set again after each countdown start.
const QColor kCodeBorder(66, 225, 66);

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

ResettingViewController::ResettingViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
    // The manager has this page as Qt parent and is deleted with it.
    _manager = new KvRequestManager(this);
}

void ResettingViewController::viewDidLoad()
{
    const int W = width() > 0 ? width() : 375;
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    setTitle(QStringLiteral("重置支付密码"));
    BackBarButton::install(this);

    auto *form = new View(QRect(0, 20, W, 179), this);
    form->setBackgroundColor(Qt::white);
    mobileText
        = AccountForm::field(form, QRect(15, 0, W - 30, 44), QStringLiteral("手机号"), QStringLiteral("mobileText"));
    // The field shows only the masked number; submit and code requests send the session's number.
    mobileText->setText(PayPWDViewController::maskedMobile(KvSimpleManager::sharedInstance()->mobile));
    AccountForm::separator(form, QRect(15, 44, W - 15, 1));
    virifyText = AccountForm::field(
        form, QRect(15, 45, W - 135, 44), QStringLiteral("请输入验证码"), QStringLiteral("virifyText"));
    virifyText->setKeyboardType(TextField::KeyboardType::NumberPad);
    virifyButton = new Button(QStringLiteral("获取验证码"), form);
    virifyButton->setObjectName(QStringLiteral("virifyButton"));
    virifyButton->setGeometry(W - 115, 52, 100, 30);
    virifyButton->setTitleFont(Font::system(12));
    virifyButton->setTitleColor(kCodeBorder);
    virifyButton->setTitleColor(QColor(0x99, 0x99, 0x99), Button::State::Disabled);
    virifyButton->setCornerRadius(3);
    virifyButton->setBorder(1, kCodeBorder);
    connect(virifyButton, &Button::clicked, this, &ResettingViewController::virifyCodeButton);
    AccountForm::separator(form, QRect(15, 89, W - 15, 1));
    tnewText = AccountForm::field(
        form, QRect(15, 90, W - 30, 44), QStringLiteral("请输入6位新支付密码"), QStringLiteral("tnewText"));
    AccountForm::separator(form, QRect(15, 134, W - 15, 1));
    secondText = AccountForm::field(
        form, QRect(15, 135, W - 30, 44), QStringLiteral("请再次输入新支付密码"), QStringLiteral("secondText"));
    for (TextField *field : { tnewText, secondText }) {
        field->setSecureTextEntry(true);
        field->setKeyboardType(TextField::KeyboardType::NumberPad);
    }

    submitButton = new Button(QStringLiteral("提交"), this);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setGeometry(15, 224, W - 30, 44);
    submitButton->setTitleFont(Font::system(17));
    submitButton->setTitleColor(Qt::white);
    submitButton->setBackgroundColor(QColor(0x64, 0xBC, 0x42));
    submitButton->setCornerRadius(3);
    connect(submitButton, &Button::clicked, this, &ResettingViewController::submitButtonClick);

    // Made after virifyButton because the countdown drives that button. m_countdown stays null
    // until viewDidLoad, so virifyCodeButton needs the view loaded first.
    m_countdown = new VerifyCodeCountdown(virifyButton,
        { QStringLiteral("60秒重新验证"), 10, QStringLiteral("%d秒后重新发送"), false, QStringLiteral("发送验证码"),
            12 },
        this);
}

void ResettingViewController::mousePressEvent(QMouseEvent *event)
{
    // A press on the page ends editing in all four fields before the base handling.
    for (TextField *field : { mobileText, virifyText, tnewText, secondText })
        field->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

void ResettingViewController::virifyCodeButton()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // Tests the shown field, while the next check validates the session's own number.
    if (mobileText->text().isEmpty()) {
        toast(QStringLiteral("请输入手机号"));
        return;
    }
    if (!session->validateMobile(session->mobile)) {
        toast(QStringLiteral("请输入正确的手机号"));
        return;
    }
    // A tap while the countdown runs sends no second code request.
    if (m_countdown->isRunning())
        return;
    m_countdown->start();
    virifyButton->setCornerRadius(3);
    virifyButton->setBorder(1, kCodeBorder);
    _manager->getOldVerifyPayCodeWithMobel(
        session->mobile,
        [this](const QJsonObject &reply) {
            toast(Json::text(reply.value(QLatin1String("message"))));
            // Every reply's message is toasted; a reply with no result key also resets the
            // countdown and the button title, so the code can be asked for again.
            if (!reply.contains(QLatin1String("result")))
                m_countdown->reset(QStringLiteral("获取验证码"), 12);
        },
        [](const QString &) {});
}

void ResettingViewController::submitButtonClick()
{
    // A tap while the previous reset is still out is ignored before any validation toast.
    if (m_request.isOut())
        return;
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // Checks run in this order and only the first failure is toasted; e.g. "12345" typed in both
    // fields passes the match test and then fails the length test.
    if (mobileText->text().isEmpty())
        toast(QStringLiteral("请输入手机号"));
    else if (!session->validateMobile(session->mobile))
        toast(QStringLiteral("请输入正确的手机号"));
    else if (virifyText->text().isEmpty())
        toast(QStringLiteral("请输入正确的验证码"));
    else if (tnewText->text().isEmpty())
        toast(QStringLiteral("请输入新密码"));
    else if (tnewText->text() != secondText->text())
        toast(QStringLiteral("请保证两次输入的密码相同"));
    else if (tnewText->text().size() != 6)
        toast(QStringLiteral("请输入6位数字"));
    else
        m_request.send([this, session] {
            // Sends the session's number, the typed code and the new password; secondText served
            // only the match check.
            return _manager->retrievePayPasswordWithMobile(
                session->mobile, virifyText->text(), tnewText->text(),
                [this](const QJsonObject &reply) {
                    // Only result 1 toasts success and pops back; any other reply toasts the
                    // server's message and keeps the form filled.
                    if (Json::integer(reply.value(QLatin1String("result"))) == 1) {
                        toast(QStringLiteral("提交成功"));
                        if (NavigationController *nav = navigationController())
                            nav->popViewController(true);
                    } else {
                        toast(Json::text(reply.value(QLatin1String("message"))));
                    }
                },
                [](const QString &) {});
        });
}
