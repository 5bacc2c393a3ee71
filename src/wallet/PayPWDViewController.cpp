/*
 * Walks through setting the payment password in three steps shown by icons: send an SMS code to
 * the session's mobile, verify the code, then type a six-digit password twice. viewDidLoad builds
 * every view up front and hides the mobile row, the verify button and the password panel.
 * verificationClick, verificationButtonClick and confirmButtonClick then reveal them in turn,
 * moving widgets between textView and mobileView. The verify and set requests share one
 * RequestInFlight, and a VerifyCodeCountdown on the send button blocks repeat sends while it runs.
 * On success the password is stored on the KvSimpleManager session and the stack pops to the root.
 */
#include "wallet/PayPWDViewController.h"

#include "account/VerifyCodeCountdown.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"

#include <QLabel>

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);
const QColor kConfirm(0x64, 0xBC, 0x42);

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

QLabel *label(QWidget *parent, const QRect &frame, const QString &text, int fontSize)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(fontSize));
    return l;
}

Button *greenButton(QWidget *parent, const QRect &frame, const QString &title, const QString &objectName)
{
    auto *b = new Button(title, parent);
    b->setObjectName(objectName);
    b->setGeometry(frame);
    b->setBackgroundColor(kConfirm);
    b->setTitleColor(Qt::white);
    b->setCornerRadius(3);
    return b;
}

// Both request handlers count a reply as successful only when its result is exactly 1.
bool succeeded(const QJsonObject &reply)
{
    return Json::integer(reply.value(QLatin1String("result"))) == 1;
}
} // namespace

PayPWDViewController::PayPWDViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

// Replaces up to four characters after the first three: "13812345678" becomes "138****5678", and
// "13812" becomes "138****". A number of three or fewer characters comes back unchanged.
QString PayPWDViewController::maskedMobile(const QString &mobile)
{
    QString masked = mobile;
    if (masked.size() > 3)
        masked.replace(3, qMin<qsizetype>(4, masked.size() - 3), QStringLiteral("****"));
    return masked;
}

void PayPWDViewController::viewDidLoad()
{
    // When the view has no width yet, 375 is used for every frame below.
    const int W = width() > 0 ? width() : 375;
    setBackgroundColor(kBackground);
    setTitle(QStringLiteral("支付密码设置"));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));

    bgView = new View(QRect(0, 12, W, 124), this);
    bgView->setBackgroundColor(Qt::white);
    for (int i = 0; i < 3; ++i) {
        // Spreads three 65-wide icons between 22-point margins. With W = 375 the step is 133, so x
        // = 22, 155 and 288, and the last icon ends at 353.
        const int x = 22 + i * ((W - 44 - 3 * 65) / 2 + 65);
        auto *icon = new ImageView(_picArray[i], bgView);
        // The icons are named step200–step202; stepIcon maps a tag back to an index by subtracting
        // 200. _picArray and _nameArray must each hold at least three entries.
        icon->setObjectName(QStringLiteral("step%1").arg(200 + i));
        icon->setGeometry(x, 17, 65, 65);
        m_stepIcons.append(icon);
        label(bgView, QRect(x, 97, 65, 15), _nameArray[i], 10)->setAlignment(Qt::AlignCenter);
    }

    textView = new View(QRect(0, 151, W, 44), this);
    textView->setBackgroundColor(Qt::white);
    textLabel = label(textView, QRect(15, 15, 60, 14), QStringLiteral("短信验证"), 14);
    _textField = new TextField(textView);
    _textField->setObjectName(QStringLiteral("codeField"));
    _textField->setGeometry(80, 15, W - 165, 18);
    _textField->setFont(Font::system(14));
    _textField->setKeyboardType(TextField::KeyboardType::NumberPad);
    // The send button sits at the right of textView; the countdown below drives its title.
    button = greenButton(textView, QRect(W - 87, 7, 80, 27), QStringLiteral("发送验证码"), QStringLiteral("sendCode"));
    button->setTitleFont(Font::system(10));
    connect(button, &Button::clicked, this, &PayPWDViewController::verificationClick);

    mobileView = new View(QRect(0, 200, W, 40), this);
    mobileView->setBackgroundColor(kBackground);
    mobileView->hide();
    mobileTextField = new TextField(mobileView);
    mobileTextField->setObjectName(QStringLiteral("maskedMobile"));
    mobileTextField->setGeometry(0, 0, 200, 40);
    mobileTextField->setStyleSheet(QStringLiteral("background: white; border: none;"));
    mobileTextField->setPlaceholder(QStringLiteral("发送验证码的手机号"));
    mobileTextField->setEnabled(false);
    mobileTextField->setText(QStringLiteral("  %1").arg(maskedMobile(KvSimpleManager::sharedInstance()->mobile)));

    verificationButton
        = greenButton(this, QRect(50, 250, W - 100, 35), QStringLiteral("验证"), QStringLiteral("verificationButton"));
    verificationButton->hide();
    connect(verificationButton, &Button::clicked, this, &PayPWDViewController::verificationButtonClick);

    // setBG starts at the same y as textView, so once shown and raised it covers the code rows.
    setBG = new View(QRect(0, 151, W, 170), this);
    setBG->hide();
    const QStringList captions { QStringLiteral("设置支付密码"), QStringLiteral("支付密码确认") };
    for (int row = 0; row < 2; ++row) {
        auto *line = new View(QRect(0, row * 51, W, 50), setBG);
        line->setBackgroundColor(Qt::white);
        label(line, QRect(15, 15, 100, 20), captions[row], 14);
        auto *field = new TextField(line);
        field->setObjectName(row == 0 ? QStringLiteral("payPassword") : QStringLiteral("payPasswordAgain"));
        field->setGeometry(125, 15, W - 125, 20);
        field->setPlaceholder(QStringLiteral("请输入6位数字支付密码"));
        field->setSecureTextEntry(true);
        field->setKeyboardType(TextField::KeyboardType::NumberPad);
        (row == 0 ? setTFPSW : setSECONDTFPSW) = field;
    }
    confirmButton = greenButton(setBG, QRect(50, 120, W - 100, 35), QStringLiteral("设置"), QStringLiteral("confirm"));
    connect(confirmButton, &Button::clicked, this, &PayPWDViewController::confirmButtonClick);

    _manager = new KvRequestManager(this);
    m_countdown = new VerifyCodeCountdown(button,
        { QStringLiteral("60秒后重新获取"), 10, QStringLiteral("%d秒后重新获取"), false, QStringLiteral("发送验证码"),
            10 },
        this);
}

void PayPWDViewController::mousePressEvent(QMouseEvent *event)
{
    // A press anywhere on the page dismisses the keyboard of the code field only.
    _textField->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

void PayPWDViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

ImageView *PayPWDViewController::stepIcon(int tag) const
{
    // Tags 200–202 map to indices 0–2; any other tag gives nullptr.
    const int index = tag - 200;
    return index >= 0 && index < m_stepIcons.size() ? m_stepIcons[index] : nullptr;
}

void PayPWDViewController::verificationClick()
{
    // While the countdown runs, taps are ignored. It starts before the request, so a quick second
    // tap does not send a second code.
    if (m_countdown->isRunning())
        return;
    m_countdown->start();
    // The top row now shows the masked number beside the counting button; the code row waits below.
    mobileTextField->setParent(textView);
    mobileTextField->move(0, 0);
    mobileTextField->show();
    mobileView->setBackgroundColor(Qt::white);
    // The caption and the code field move down into mobileView, which stays hidden until the reply
    // arrives.
    textLabel->setParent(mobileView);
    textLabel->show();
    _textField->setParent(mobileView);
    _textField->show();
    // Raised so the send button stays above mobileTextField, which now shares its parent.
    button->raise();

    _manager->getPayVerifyCodeWithMobel(
        KvSimpleManager::sharedInstance()->mobile,
        [this](const QJsonObject &reply) {
            // On a failed result the countdown is reset and the button gets its send title back.
            // The verify button and the code row are shown either way.
            if (!succeeded(reply))
                m_countdown->reset(QStringLiteral("发送验证码"), 12);
            verificationButton->show();
            mobileView->show();
        },
        [](const QString &) { toast(QStringLiteral("连接已断开，请检查手机网络")); });
}

void PayPWDViewController::verificationButtonClick()
{
    // Goes through the same m_request as confirmDada.
    m_request.send([this] {
        return _manager->verityWithMobile(
            KvSimpleManager::sharedInstance()->mobile, _textField->text(),
            [this](const QJsonObject &reply) {
                toast(Json::text(reply.value(QLatin1String("message"))));
                // The verify controls are hidden first and shown again on failure, so another code
                // can be tried.
                bgView->raise();
                verificationButton->hide();
                mobileView->hide();
                if (!succeeded(reply)) {
                    verificationButton->show();
                    mobileView->show();
                    return;
                }
                // The second step icon switches to its enabled image, and the password panel comes
                // up over the code rows.
                if (ImageView *icon = stepIcon(201))
                    icon->setImageNamed(QStringLiteral("mine_btn_ic_step02en.png"));
                setBG->show();
                setBG->raise();
            },
            [](const QString &) {});
    });
}

void PayPWDViewController::confirmButtonClick()
{
    // Taps are ignored while a verify or set request is out.
    if (m_request.isOut())
        return;
    const QString first = setTFPSW->text();
    const QString second = setSECONDTFPSW->text();
    // The checks run in this order: empty, mismatch, then length. For example, "12345" typed twice
    // passes the first two and gets the length message.
    if (first.isEmpty() || second.isEmpty())
        toast(QStringLiteral("请设置密码"));
    else if (first != second)
        toast(QStringLiteral("请保证两次输入的密码相同"));
    else if (first.size() != 6)
        toast(QStringLiteral("请输入6位数字"));
    else
        confirmDada();
}

void PayPWDViewController::confirmDada()
{
    m_request.send([this] {
        // The password is read once when the request is built; the same value is sent and later
        // stored, even if the field changes in between.
        const QString password = setTFPSW->text();
        return _manager->setAlertPayPwdWithMobil(
            KvSimpleManager::sharedInstance()->mobile, password,
            [this, password](const QJsonObject &reply) {
                toast(Json::text(reply.value(QLatin1String("message"))));
                if (!succeeded(reply))
                    return;
                KvSimpleManager *session = KvSimpleManager::sharedInstance();
                // The session keeps the password and the "1" flag only after a successful reply.
                session->payPwd = password;
                session->paypwdsucc = QStringLiteral("1");
                if (ImageView *icon = stepIcon(202))
                    icon->setImageNamed(QStringLiteral("mine_btn_ic_step03en.png"));
                // The third step icon is lit just before the pop to the root, which leaves this
                // page.
                if (NavigationController *nav = navigationController())
                    nav->popToRootViewController(true);
            },
            [](const QString &) {});
    });
}
