#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class KvRequestManager;
class TextField;
class VerifyCodeCountdown;

// Creates an account from a mobile number, an SMS code and a password once the agreement is ticked.
// It does not log in: success goes back to the second page of the stack (the login page).
class RegisterViewController : public ViewController {
    Q_OBJECT
public:
    explicit RegisterViewController(QWidget *parent = nullptr);

    QPointer<TextField> mobelTextFiled;
    QPointer<TextField> codeTextField;
    QPointer<TextField> passWordTextField;
    QPointer<TextField> sureWordField;
    QPointer<Button> testButton;
    QPointer<Button> submitButton;
    // The agreement mark.
    QPointer<Button> button1;
    bool markAgree = true;

    static inline const QString kOrganCode = QStringLiteral("010");
    static inline const QString kCityCode = QStringLiteral("010");

    VerifyCodeCountdown *countdown() const { return _countdown; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createUI();
    void createUserProtocal();
    void buttonClick();
    void markBtnClick();
    void leftClick();
    void tapDown();
    void sendMessageBtnDown();
    void getCodeRequest();
    void subMitBtnDown();
    void registerRequest();

    KvRequestManager *_manager;
    VerifyCodeCountdown *_countdown = nullptr;
    RequestInFlight _httpRequest;
};
