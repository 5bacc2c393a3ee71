/*
 * Declares the password-reset page. Its fields and buttons are public and built in viewDidLoad, so
 * they are null before the view loads; countdown() exposes the code button's timer.
 */
#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QJsonObject>

class Button;
class KvRequestManager;
class TextField;
class VerifyCodeCountdown;

// "重置登录密码": a new login password for whoever proves the mobile number with an SMS code. No login needed.
class ForgetPSWViewController : public ViewController {
    Q_OBJECT
public:
    explicit ForgetPSWViewController(QWidget *parent = nullptr);

    TextField *mobileNum = nullptr;
    TextField *verificationText = nullptr;
    TextField *tNewText = nullptr;
    TextField *secondText = nullptr;
    Button *verifyButton = nullptr;
    Button *submitBtn = nullptr;

    void sendVerifyCode();
    void submitBTN();
    void leftClick();
    VerifyCodeCountdown *countdown() const { return m_countdown; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void requestVerifyCode();
    void requestSubmitData();

    KvRequestManager *_manager = nullptr;
    // Holds the one reset request that may be out; submitBTN ignores taps while it is.
    RequestInFlight m_request;
    VerifyCodeCountdown *m_countdown = nullptr;
};
