/*
 * Builds the card-unbinding page: the card number is shown from the session's chuanzhi value, and
 * the card password is typed into a masked field. The button calls sendRequest, which sends the
 * session's mobile, the typed password and the shown number through m_request to the address
 * removeAddress builds. A result of 1 raises a success alert whose button pops to the root page.
 * Any other reply raises a failure alert, and a network error shows nothing.
 */
#include "wallet/RelieveCards.h"
#include "wallet/BackBarButton.h"

#include "app/KvSimpleManager.h"
#include "foundation/Json.h"
#include "net/HttpClient.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "wallet/CardRequestAddress.h"

#include <QLabel>

RelieveCards::RelieveCards(QWidget *parent)
    : ViewController(parent)
{
}

QString RelieveCards::removeAddress(const QString &mobile, const QString &cardPwd, const QString &cardNo)
{
    const QJsonObject args { { QStringLiteral("mobile"), mobile },
        { QStringLiteral("cardPwd"), CardRequestAddress::escape(cardPwd) }, { QStringLiteral("cardNo"), cardNo } };
    return CardRequestAddress::build(QStringLiteral("removeBindingCard"), args);
}

void RelieveCards::viewDidLoad()
{
    // A page with no width yet is laid out as 375 wide, so W - 110 and W - 30 stay positive.
    const int W = width() > 0 ? width() : 375;
    BackBarButton::install(this);
    setTitle(QStringLiteral("解绑充电卡"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    // This page shows the tab bar rather than hiding it as the reset and settings pages do.
    if (TabBarController *tabs = tabBarController())
        tabs->setTabBarHidden(false);

    auto *panel = new View(QRect(0, 15, W, 101), this);
    panel->setBackgroundColor(Qt::white);
    auto *caption = new QLabel(QStringLiteral("卡号"), panel);
    caption->setGeometry(15, 15, 80, 20);
    caption->setFont(Font::system(15));
    // The number is read from the session once; the request later sends this label's text, not the
    // session value.
    _ChuanCards = new QLabel(KvSimpleManager::sharedInstance()->chuanzhi, panel);
    _ChuanCards->setObjectName(QStringLiteral("ChuanCards"));
    _ChuanCards->setGeometry(95, 15, W - 110, 20);
    _ChuanCards->setFont(Font::system(15));
    auto *line = new View(QRect(15, 50, W - 15, 1), panel);
    line->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));
    auto *pwdCaption = new QLabel(QStringLiteral("密码"), panel);
    pwdCaption->setGeometry(15, 66, 80, 20);
    pwdCaption->setFont(Font::system(15));
    CardsPassword = new TextField(panel);
    CardsPassword->setObjectName(QStringLiteral("CardsPassword"));
    CardsPassword->setGeometry(95, 61, W - 110, 30);
    CardsPassword->setFont(Font::system(15));
    CardsPassword->setPlaceholder(QStringLiteral("请输入充电卡密码"));
    CardsPassword->setSecureTextEntry(true);

    Removed = new Button(QStringLiteral("解除绑定"), this);
    Removed->setObjectName(QStringLiteral("Removed"));
    Removed->setGeometry(15, 146, W - 30, 40);
    Removed->setTitleColor(Qt::white);
    Removed->setBackgroundColor(QColor(0xD8, 0x9F, 0x28));
    Removed->setCornerRadius(3);
    connect(Removed, &Button::clicked, this, &RelieveCards::sendRequest);
}

void RelieveCards::ClickRemove()
{
    // Flips the button's selected state and sends nothing.
    Removed->setSelected(!Removed->isSelected());
}

void RelieveCards::sendRequest()
{
    // A second removal of the same card could only be refused, and its answer would cover the first one's.
    m_request.send([this] {
        KvSimpleManager *session = KvSimpleManager::sharedInstance();
        return HttpClient::shared()->get(
            removeAddress(session->mobile, CardsPassword->text(), _ChuanCards->text()), {}, this,
            [this](HttpOperation *, const QJsonValue &value) {
                // Only a result of exactly 1 counts as success; every other reply gets the
                // wrong-number-or-password alert.
                if (Json::integer(value.toObject().value(QLatin1String("result"))) == 1) {
                    auto *alert = new AlertView(QStringLiteral("解绑成功"), QString(), QStringLiteral("返回"), {});
                    // The alert can outlive the page, so its handler holds a QPointer and does
                    // nothing once the page is gone.
                    QPointer<RelieveCards> self(this);
                    alert->clickedHandler = [self](int) {
                        if (self && self->navigationController())
                            self->navigationController()->popToRootViewController(true);
                    };
                    alert->show();
                } else {
                    (new AlertView(
                         QStringLiteral("解绑失败"), QStringLiteral("卡号或密码错误"), QStringLiteral("取消"), {}))
                        ->show();
                }
            },
            [](HttpOperation *, const HttpError &) {});
    });
}
