/*
 * Declares the password login page. The public fields are created in viewDidLoad and are null
 * before it; the public methods are the targets of its buttons and presses. The private part holds
 * the request manager, the operation in flight, the HUD and the timer id of a delayed login, where
 * 0 means none is pending.
 */
#pragma once

#include "foundation/Scheduler.h"
#include "ui/ViewController.h"

#include <QJsonObject>
#include <QPointer>

class Button;
class HttpOperation;
class KvRequestManager;
class ProgressHud;
class TextField;

// Login with mobile number and password. Every gated screen pushes this page for an anonymous user.
class LoginViewController : public ViewController {
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);
    ~LoginViewController() override;

    TextField *mobelTextField = nullptr;
    TextField *passWordTextField = nullptr;
    Button *loginButton = nullptr;

    void loginBtnDown();
    void forgetPSW();
    void fastLogging();
    void rightClick();
    void leftClick();
    void tapDown();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createNavItem();
    void todoSomething();
    void requestData();
    void loginReply(const QJsonObject &reply, const QString &mobile, const QString &password);
    void loginFault();
    void hideHud();

    KvRequestManager *_manager;
    QPointer<HttpOperation> _httpRequest;
    QPointer<ProgressHud> m_hud;
    Scheduler::TimerId m_pending = 0;
};
