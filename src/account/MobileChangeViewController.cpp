/*
 * Runs the change-number form. viewDidLoad lays out four numeric fields, a code button and a
 * submit button sized from the window width, fills the old number from oldMobilStr, and creates
 * the request manager and countdown. The code button asks for a code for the old number through
 * m_codeRequest. Submit checks the new number, typed twice, and sends old number, new number and
 * code through m_request. On result 1, the session's mobile moves to the new number, and so does
 * the stored username when it matched.
 */
#include "account/MobileChangeViewController.h"

#include "account/AccountForm.h"
#include "account/VerifyCodeCountdown.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {
void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

MobileChangeViewController::MobileChangeViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void MobileChangeViewController::viewDidLoad()
{
    setTitle(QStringLiteral("手机号修改"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    createLeltBar();

    const int w = Window::kWidth;
    // Height 177 holds rows at y 0, 45, 89 and 133 with heights 44, 43, 43 and 44, and 1-pixel
    // separators at 44, 88 and 132.
    View *panel = AccountForm::panel(this, QRect(0, 15, w, 177));
    oldMobile = AccountForm::field(
        panel, QRect(15, 0, w - 30, 44), QStringLiteral("请输入原手机号"), QStringLiteral("oldMobile"));
    Verification = AccountForm::field(
        panel, QRect(15, 45, w - 150, 43), QStringLiteral("请输入验证码"), QStringLiteral("Verification"));
    mNewMobile = AccountForm::field(
        panel, QRect(15, 89, w - 30, 43), QStringLiteral("请输入新手机号"), QStringLiteral("mNewMobile"));
    secondMobile = AccountForm::field(
        panel, QRect(15, 133, w - 30, 44), QStringLiteral("请再次输入新手机号"), QStringLiteral("secondMobile"));
    for (TextField *field : { oldMobile, Verification, mNewMobile, secondMobile })
        field->setKeyboardType(TextField::KeyboardType::NumberPad);
    for (int y : { 44, 88, 132 })
        AccountForm::separator(panel, QRect(15, y, w - 15, 1));
    // Right edge at w - 15. The code field ends at w - 135, leaving a 10-pixel gap before the
    // button.
    verifyButton = AccountForm::codeButton(panel, QRect(w - 125, 52, 110, 30), QStringLiteral("获取验证码"),
        QColor(0x42, 0xE1, 0x42), QStringLiteral("verifyButton"));
    connect(verifyButton, &Button::clicked, this, &MobileChangeViewController::VerificationButton);

    submitButton = AccountForm::confirmButton(
        this, QRect(15, 222, w - 30, 44), QStringLiteral("确认修改"), QStringLiteral("submitButton"));
    connect(submitButton, &Button::clicked, this, &MobileChangeViewController::submitButtonClick);

    oldMobile->setText(oldMobilStr);
    submitButton->setEnabled(true);
    _manager = new KvRequestManager(this);
    m_countdown = new VerifyCodeCountdown(verifyButton,
        { QStringLiteral("60秒后重新发送"), 10, QStringLiteral("%d秒后重新发送"), true, QStringLiteral("验证码"), 0 },
        this);
}

void MobileChangeViewController::createLeltBar()
{
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { buttonClick(); }));
}

void MobileChangeViewController::mousePressEvent(QMouseEvent *event)
{
    // A press on the page takes focus from whichever field holds it.
    for (TextField *field : { oldMobile, Verification, mNewMobile, secondMobile })
        field->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

void MobileChangeViewController::buttonClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void MobileChangeViewController::VerificationButton()
{
    // Nothing is checked first; the countdown starts with the reply, whatever it says. A second reply while it
    // runs lets it run on. Until the reply, presses send no more codes.
    m_codeRequest.send([this] {
        // The old number is read when the request is built. The error callback does nothing, so a
        // failure shows no message and starts no countdown.
        return _manager->getOldVerifyCodeWithMobel(
            oldMobile->text(),
            [this](const QJsonObject &reply) {
                toast(Json::text(reply.value(QLatin1String("message"))));
                m_countdown->start();
            },
            [](const QString &) {});
    });
}

void MobileChangeViewController::submitButtonClick()
{
    // While a change request is out, further submits do nothing.
    if (m_request.isOut())
        return;
    const QString newMobile = mNewMobile->text();
    const QString again = secondMobile->text();
    // Checks run in order: both fields filled, new number valid, then equal. Two valid numbers
    // differing in one digit pass the first two checks and stop at the third.
    if (newMobile.isEmpty() || again.isEmpty()) {
        toast(QStringLiteral("手机号码不能为空"));
        return;
    }
    if (!KvSimpleManager::sharedInstance()->validateMobile(newMobile)) {
        toast(QStringLiteral("请输入正确的手机号"));
        return;
    }
    if (again != newMobile) {
        toast(QStringLiteral("两次输入的手机号码不相同"));
        return;
    }
    requestData();
}

void MobileChangeViewController::requestData()
{
    m_request.send([this] {
        // The new number is captured when the request is sent, so changeReply records the number
        // that went to the backend even if the field is edited meanwhile.
        const QString newMobile = mNewMobile->text();
        return _manager->changeUserMobileWithMobile(
            oldMobile->text(), newMobile, Verification->text(),
            [this, newMobile](const QJsonObject &reply) { changeReply(reply, newMobile); }, [](const QString &) {});
    });
}

void MobileChangeViewController::changeReply(const QJsonObject &reply, const QString &newMobile)
{
    const QString message = Json::text(reply.value(QLatin1String("message")));
    if (Json::integer(reply.value(QLatin1String("result"))) != 1) {
        // The backend's own reason stands; the fixed text only when it gives none.
        toast(message.isEmpty() ? QStringLiteral("请输入正确的验证码") : message);
        return;
    }
    toast(message);
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The stored login follows the account to its new number, so the next silent login still finds it.
    UserDefaults *defaults = UserDefaults::standard();
    // The username is replaced only when it equals the session's current number; a username stored
    // for another number is left alone.
    if (defaults->string(QStringLiteral("username")) == session->mobile)
        defaults->set(QStringLiteral("username"), newMobile);
    session->mobile = newMobile;
}
