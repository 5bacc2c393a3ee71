/*
 * Declares the page that sets a pay password. PayPasswordGate pushes it when a payment finds no
 * pay password, and the settings list pushes it from its second row. The public widgets and click
 * handlers carry the form. m_request and m_countdown hold the pending request and the code-resend
 * countdown. The static maskedMobile is shared with the reset page, which shows the account's
 * number through it.
 */
#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QJsonObject>

class Button;
class ImageView;
class KvRequestManager;
class QLabel;
class TextField;
class VerifyCodeCountdown;
class View;

// Setting the pay password: an SMS code to the account's number, then the password twice.
class PayPWDViewController : public ViewController {
    Q_OBJECT
public:
    explicit PayPWDViewController(QWidget *parent = nullptr);

    View *bgView = nullptr;
    View *textView = nullptr;
    QLabel *textLabel = nullptr;
    TextField *_textField = nullptr;
    Button *button = nullptr;
    View *mobileView = nullptr;
    TextField *mobileTextField = nullptr;
    Button *verificationButton = nullptr;
    View *setBG = nullptr;
    TextField *setTFPSW = nullptr;
    TextField *setSECONDTFPSW = nullptr;
    Button *confirmButton = nullptr;

    void verificationClick();
    void verificationButtonClick();
    void confirmButtonClick();
    void leftClick();
    VerifyCodeCountdown *countdown() const { return m_countdown; }

    // The number with its characters 4 to 7 as "****"; shorter numbers are masked as far as they go.
    static QString maskedMobile(const QString &mobile);

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void confirmDada();
    ImageView *stepIcon(int tag) const;

    KvRequestManager *_manager = nullptr;
    RequestInFlight m_request;
    VerifyCodeCountdown *m_countdown = nullptr;
    QList<ImageView *> m_stepIcons;
    // One icon per step, in the order of _nameArray; only the first entry uses the step01en name.
    const QStringList _picArray { QStringLiteral("mine_btn_ic_step01en.png"),
        QStringLiteral("mine_btn_ic_step02un.png"), QStringLiteral("mine_btn_ic_step03un.png") };
    // Step titles: choose the verification way, security check, set the pay password.
    const QStringList _nameArray { QStringLiteral("选择验证方式"), QStringLiteral("安全验证"),
        QStringLiteral("设置支付密码") };
};
