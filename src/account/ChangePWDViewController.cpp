/*
 * The change-password page has fields for the old, new and confirmed password and a confirm
 * button. A press first reads the stored password through LoginCredentials with a callback.
 * check() then applies the local rules and sends one request through _manager. A reply whose
 * result is 1 clears the account and pushes the login page, so the user must log in again with the
 * new password.
 */
#include "account/ChangePWDViewController.h"

#include "account/AccountForm.h"
#include "account/AccountLogout.h"
#include "account/LoginViewController.h"
#include "app/KSingleLineView.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/LoginCredentials.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QLabel>

namespace {
void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

QLabel *rowLabel(QWidget *parent, int y, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(15, y, 60, 14);
    label->setFont(Font::system(14));
    return label;
}

TextField *secureField(QWidget *parent, const QRect &frame, const QString &placeholder)
{
    auto *field = new TextField(parent);
    // The placeholder doubles as the object name, so each field can be found by its prompt text.
    field->setObjectName(placeholder);
    field->setGeometry(frame);
    field->setFont(Font::system(14));
    field->setFrame(false);
    field->setSecureTextEntry(true);
    field->setPlaceholder(placeholder);
    field->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    return field;
}
} // namespace

ChangePWDViewController::ChangePWDViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ChangePWDViewController::viewDidLoad()
{
    // Parented to the page, so it goes with the page; it must exist before check() runs, since
    // check() sends through it.
    _manager = new KvRequestManager(this);
    createNavItem();
    createUI();
}

void ChangePWDViewController::createNavItem()
{
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));
    setTitle(QStringLiteral("修改密码"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
}

void ChangePWDViewController::createUI()
{
    const int w = Window::kWidth;
    // The two lower rows' labels, read back by index below.
    _dataArray = { QStringLiteral("新密码"), QStringLiteral("确认密码") };

    View *oldStrip = AccountForm::panel(this, QRect(0, 12, w, 44));
    rowLabel(oldStrip, 15, QStringLiteral("旧密码"));
    _textField = secureField(oldStrip, QRect(80, 15, w - 85, 18), QStringLiteral("请输入旧密码"));

    View *block = AccountForm::panel(this, QRect(0, 68, w, 88));
    // Hairline at y 44, between the new and confirm rows of the 88-high block.
    new KSingleLineView(QRect(0, 44, w, 1), block);
    rowLabel(block, 15, _dataArray.at(0));
    rowLabel(block, 59, _dataArray.at(1));
    _textFieldNew = secureField(block, QRect(80, 15, 130, 18), QStringLiteral("请输入新密码"));
    _textFieldConfirm = secureField(block, QRect(80, 59, 130, 18), QStringLiteral("请再次输入新密码"));

    auto *confirm = new Button(QStringLiteral("确认修改"), this);
    confirm->setGeometry((w - 250) / 2, 175, 250, 37);
    confirm->setBackgroundColor(QColor(0x64, 0xBC, 0x42));
    confirm->setTitleColor(Qt::white);
    connect(confirm, &Button::clicked, this, &ChangePWDViewController::click);
}

void ChangePWDViewController::mousePressEvent(QMouseEvent *event)
{
    // A tap anywhere on the page ends editing in all three fields before the normal handling.
    for (TextField *field : { _textField, _textFieldNew, _textFieldConfirm })
        field->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

void ChangePWDViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void ChangePWDViewController::click()
{
    // While m_request reports isOut(), a press is dropped before the stored password is read
    // again.
    if (m_request.isOut())
        return;
    // An absent stored password becomes an empty string, which check() always refuses as a wrong
    // old password.
    LoginCredentials::readPassword(this, [this](std::optional<QString> stored) { check(stored.value_or(QString())); });
}

void ChangePWDViewController::check(const QString &storedPassword)
{
    const QString old = _textField->text();
    const QString password = _textFieldNew->text();
    // Only the first failing rule is shown, in this order. For example, with the correct old
    // password and "abc" typed in both new fields, the text is not empty, the two match and it
    // differs from the old one, so it fails on length (3 < 8).
    QString refusal;
    // Someone who only ever logged in by SMS code has no stored password, and no old password is right.
    if (storedPassword.isEmpty() || old != storedPassword)
        refusal = QStringLiteral("请输入正确的旧密码");
    else if (password.isEmpty())
        refusal = QStringLiteral("请设置新密码");
    else if (password != _textFieldConfirm->text())
        refusal = QStringLiteral("请确保两次输入的密码相同");
    else if (password == old)
        refusal = QStringLiteral("新密码不能和旧密码相同");
    else if (password.size() < 8 || password.size() > 22)
        refusal = QStringLiteral("请输入8位到22位数字或者字母和特殊符号");
    if (!refusal.isEmpty()) {
        toast(refusal);
        return;
    }
    // Presses that came while the keychain answered reach here too: only the first one sends.
    m_request.send([&] {
        // Sends the logged-in mobile with the old and new passwords. A transport failure only
        // shows a toast, leaving the session and the fields as they are.
        return _manager->setUpdatePasswordWithMobil(
            KvSimpleManager::sharedInstance()->mobile, old, password,
            [this](const QJsonObject &reply) { changeReply(reply); },
            [](const QString &) { toast(QStringLiteral("连接已断开，请检查手机网络")); });
    });
}

void ChangePWDViewController::changeReply(const QJsonObject &reply)
{
    // The server's message is shown whether or not the change succeeded.
    toast(Json::text(reply.value(QLatin1String("message"))));
    // A refusal (a wrong old password) keeps the session and the stored password.
    if (Json::integer(reply.value(QLatin1String("result"))) != 1)
        return;
    // On success the account is logged out (stored password removed, session ended) before the
    // login page is pushed.
    AccountLogout::clearAccount();
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new LoginViewController, true);
}
