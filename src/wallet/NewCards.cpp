/*
 * Binds a charging card to the account. A number row and a password row sit above a bind button
 * that is enabled only while both fields are filled. Digits typed at the end of the number field
 * are regrouped by grouped(). A tap on the button is debounced through Scheduler, then NewBinding
 * checks PayPasswordGate and sends the binding request through RequestInFlight, with the dashes
 * removed from the number. On success an alert pops back to the root; on failure the server's
 * message is shown.
 */
#include "wallet/NewCards.h"
#include "wallet/BackBarButton.h"

#include "app/HttpObject.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/TqHttpRequest.h"
#include "app/TqTools.h"
#include "foundation/Json.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "wallet/CardRequestAddress.h"
#include "wallet/PayPasswordGate.h"

#include <QLabel>

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);

// Makes a white strip 50 high and as wide as the parent, holding a caption and a field, and
// returns only the field; the parent owns the strip. The parent's width is read at call time, so
// the parent must already be sized.
TextField *row(QWidget *parent, int y, const QString &caption, const QString &placeholder, const QString &name)
{
    auto *line = new View(QRect(0, y, parent->width(), 50), parent);
    line->setBackgroundColor(Qt::white);
    auto *l = new QLabel(caption, line);
    l->setGeometry(15, 15, 80, 20);
    l->setFont(Font::system(15));
    auto *field = new TextField(line);
    field->setObjectName(name);
    field->setGeometry(95, 10, parent->width() - 110, 30);
    field->setFont(Font::system(15));
    field->setPlaceholder(placeholder);
    return field;
}
} // namespace

NewCards::NewCards(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

QString NewCards::grouped(const QString &current, const QString &replacement)
{
    QString text = current;
    // Digits are grouped in fours. Typing "6" after "12345" (size 5) inserts a dash at index 4,
    // giving "1234-56". Typing after "1234-5678" (size 9) inserts nothing, giving "1234-56789".
    // The next key then makes "1234-5678-90".
    if (text.size() >= 4 && text.size() % 5 == 0)
        text.insert(text.size() - 1, u'-');
    return text + replacement;
}

void NewCards::viewDidLoad()
{
    // If the view has no width yet, a 375×603 size is used so the rows and the button get a real
    // width.
    if (width() <= 0)
        resize(375, 603);
    BackBarButton::install(this);
    setTitle(QStringLiteral("新增充电卡"));
    setBackgroundColor(kBackground);

    CardsNumber
        = row(this, 15, QStringLiteral("卡号"), QStringLiteral("请输入充电卡卡号"), QStringLiteral("CardsNumber"));
    CardsNumber->setKeyboardType(TextField::KeyboardType::NumberPad);
    CardsNumber->shouldChangeCharacters = [this](int location, int length, const QString &replacement) {
        // An empty replacement is a deletion and goes through unchanged.
        if (replacement.isEmpty())
            return true;
        const QString current = CardsNumber->text();
        // Typing at the end regroups; an edit inside the number is taken as it is.
        if (location != current.size() || length != 0)
            return true;
        CardsNumber->setText(grouped(current, replacement));
        // The cursor goes to the end because setText replaces the whole text.
        CardsNumber->setCursorPosition(int(CardsNumber->text().size()));
        return true;
    };
    CardsPassWord
        = row(this, 66, QStringLiteral("密码"), QStringLiteral("请输入充电卡密码"), QStringLiteral("CardsPassWord"));
    CardsPassWord->setSecureTextEntry(true);

    ClickBinDing = new Button(QStringLiteral("绑定"), this);
    ClickBinDing->setObjectName(QStringLiteral("ClickBinDing"));
    ClickBinDing->setGeometry(15, 146, width() - 30, 40);
    ClickBinDing->setTitleColor(Qt::white);
    ClickBinDing->setCornerRadius(3);
    connect(ClickBinDing, &Button::clicked, this, &NewCards::starButtonClicked);
    connect(CardsNumber, &QLineEdit::textChanged, this, &NewCards::textFieldDidChange);
    connect(CardsPassWord, &QLineEdit::textChanged, this, &NewCards::textFieldDidChange);
    // Called once here so the button starts disabled and grey.
    textFieldDidChange();
}

void NewCards::textFieldDidChange()
{
    const bool filled = !CardsNumber->text().isEmpty() && !CardsPassWord->text().isEmpty();
    ClickBinDing->setEnabled(filled);
    ClickBinDing->setBackgroundColor(filled ? QColor(85, 178, 50) : QColor(0x8E, 0x8E, 0x93));
}

void NewCards::starButtonClicked()
{
    // Taps are ignored while a binding request is out.
    if (m_request.isOut())
        return;
    Scheduler *scheduler = Scheduler::instance();
    // Each tap within 200 ms cancels the timer still waiting and starts a new one, so only the
    // last tap of a burst binds.
    if (m_pending)
        scheduler->cancel(m_pending);
    m_pending = scheduler->after(200, this, [this] {
        // Cleared first so a later tap does not try to cancel a timer that has already fired.
        m_pending = 0;
        NewBinding();
    });
}

void NewCards::NewBinding()
{
    // When the gate check fails, nothing is sent.
    if (!PayPasswordGate::check(this, PayPasswordGate::Form::CardBinding))
        return;
    m_request.send([this] {
        // The dashes added by grouping are removed before escaping, so "1234-5678" is sent as
        // "12345678".
        const QString cardNo = CardRequestAddress::escape(CardsNumber->text().remove(u'-'));
        HttpClient::Parameters params = HttpObject::UserChargeBindingWithMobile(
            KvSimpleManager::sharedInstance()->mobile, cardNo, CardsPassWord->text());
        return TqHttpRequest::getURLWithParams(params, this,
            [this](HttpOperation *, const QJsonObject &reply) {
                if (Json::integer(reply.value(QLatin1String("result"))) == 1) {
                    auto *alert = new AlertView(
                        QStringLiteral("提示"), QStringLiteral("充电卡绑定成功"), QStringLiteral("返回"), {});
                    QPointer<NewCards> self(this);
                    alert->clickedHandler = [self](int) {
                        if (self && self->navigationController())
                            self->navigationController()->popToRootViewController(true);
                    };
                    alert->show();
                } else {
                    PmMessageView::sharedInstance()->showMessage(
                        Json::text(reply.value(QLatin1String("message"))), true);
                }
            },
            {});
    });
    // The card password has gone out; the shared parameters must not hold on to it.
    TqTools::shanreQueltInstance()->dataDictionary.insert(QStringLiteral("jsonString"), QString());
}
