/*
 * Declares the SMS-code login page. Its fields and buttons are public and built in viewDidLoad, so
 * they stay null until the view loads; countdown() exposes the code button's timer.
 */
#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QJsonObject>

class Button;
class KvRequestManager;
class TextField;
class VerifyCodeCountdown;

// Login with the mobile number and a code the backend sends by SMS.
class FastLoginViewController : public ViewController {
    Q_OBJECT
public:
    explicit FastLoginViewController(QWidget *parent = nullptr);

    TextField *mobileText = nullptr;
    TextField *varifyText = nullptr;
    Button *varityButton = nullptr;
    Button *submitBtn = nullptr;

    void varifyButtonCode();
    void varifyButtonSubmit();
    void leftClick();
    VerifyCodeCountdown *countdown() const { return m_countdown; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void getVarifyCode();
    void loginReply(const QJsonObject &reply, const QString &mobile);

    KvRequestManager *_manager = nullptr;
    VerifyCodeCountdown *m_countdown = nullptr;
    // Holds the one login request that may be out; varifyButtonSubmit ignores taps while it is.
    RequestInFlight m_login;
};
