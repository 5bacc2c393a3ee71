#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QJsonObject>

class Button;
class KvRequestManager;
class TextField;
class VerifyCodeCountdown;

// "手机号修改": moves the logged-in account to a new mobile number, proven by an SMS code sent to the current one.
class MobileChangeViewController : public ViewController {
    Q_OBJECT
public:
    explicit MobileChangeViewController(QWidget *parent = nullptr);

    // The current number; the opener sets it before the push.
    QString oldMobilStr;

    TextField *oldMobile = nullptr;
    TextField *Verification = nullptr;
    TextField *mNewMobile = nullptr;
    TextField *secondMobile = nullptr;
    Button *verifyButton = nullptr;
    Button *submitButton = nullptr;

    void VerificationButton();
    void submitButtonClick();
    void buttonClick();
    VerifyCodeCountdown *countdown() const { return m_countdown; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createLeltBar();
    void requestData();
    void changeReply(const QJsonObject &reply, const QString &newMobile);

    KvRequestManager *_manager = nullptr;
    RequestInFlight m_codeRequest;
    RequestInFlight m_request;
    VerifyCodeCountdown *m_countdown = nullptr;
};
