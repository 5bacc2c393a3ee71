/*
 * Declares the reset page with its widgets and two click handlers public; countdown() exposes the
 * code-resend countdown, which is null until viewDidLoad has run.
 */
#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

class Button;
class KvRequestManager;
class TextField;
class VerifyCodeCountdown;

// Replacing a forgotten pay password with an SMS code to the account's number.
class ResettingViewController : public ViewController {
    Q_OBJECT
public:
    explicit ResettingViewController(QWidget *parent = nullptr);

    // Shows the masked account number; its text is only tested for emptiness and never sent.
    TextField *mobileText = nullptr;
    TextField *virifyText = nullptr;
    TextField *tnewText = nullptr;
    TextField *secondText = nullptr;
    Button *virifyButton = nullptr;
    Button *submitButton = nullptr;

    void virifyCodeButton();
    void submitButtonClick();
    VerifyCodeCountdown *countdown() const { return m_countdown; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    KvRequestManager *_manager = nullptr;
    RequestInFlight m_request;
    VerifyCodeCountdown *m_countdown = nullptr;
};
