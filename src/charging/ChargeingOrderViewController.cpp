/*
 * Runs the charge-code purchase page: a header with four amount buttons and a typed-amount field,
 * a table of three payment ways, and a confirm button in the footer. A confirm tap is debounced,
 * then buyBtnDown checks the amount, keeps it in m_amount and asks for a token. tokenReply
 * branches on the chosen way. For Alipay it places an order and hands its order info to
 * AlipayPayment. For the balance it shows the pay-password popup, whose delegate call
 * cellSelcteWithStr places the order. isBuying reads the open request, the visible popup and the
 * live payment marker, and while it holds, taps on amounts, ways and confirm do nothing.
 */
#include "charging/ChargeingOrderViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/SessionBalance.h"
#include "charging/ChargeingOrderTableViewCell.h"
#include "charging/ChargingPage.h"
#include "charging/PayResultViewController.h"
#include "charging/RecordViewController.h"
#include "foundation/Json.h"
#include "foundation/Money.h"
#include "net/HttpOperation.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/Window.h"
#include "wallet/AlipayPayment.h"
#include "wallet/AmountInput.h"
#include "wallet/PayPasswordGate.h"

#include <QLabel>

namespace {
const QColor kBorder(0xC9, 0xC9, 0xC9);
const QColor kStrip(243, 243, 243);
// The upper bound that buyBtnDown compares a typed or chosen amount against.
const Money kMaxAmount = Money::yuan(500);
// The field holds at most 6 characters; a key typed into a full one is refused where it was typed.
constexpr AmountInput kAmount(6, AmountInput::WhenFull::KeepsTheText);
} // namespace

ChargeingOrderViewController::ChargeingOrderViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
    setHidesBottomBarWhenPushed(true);
}

ChargeingOrderViewController::~ChargeingOrderViewController()
{
    // The request's completions capture this page, so an unfinished request is cancelled when the
    // page goes.
    if (_httpRequest)
        _httpRequest->cancel();
}

void ChargeingOrderViewController::viewDidLoad()
{
    setTitle(QStringLiteral("预购充电码"));
    setBackgroundColor(ChargingPage::kBackground);
    // Emptied before createUI appends the amount buttons, so a second load does not keep buttons
    // from the first.
    _nsArray.clear();
    createNavBarItem();
    createUI();
    // Names and icons by row: 0, 1 and 2, the three rows numberOfRows reports and chooseRow maps
    // to its flags.
    _payArray = { QStringLiteral("Zintra支付"), QStringLiteral("支付宝支付"), QStringLiteral("账户余额") };
    _picArray
        = { QStringLiteral("zintra"), QStringLiteral("mine_btn_ic_alipay.png"), QStringLiteral("mine_btn_ic_acpay") };
    // No way is checked until a row is tapped.
    setUpSelectImageData();
    ChargingPage::setBackButton(this, [this] { leftClick(); });
}

void ChargeingOrderViewController::createNavBarItem()
{
    ChargingPage::setListButton(this, [this] { rightClick(); });
}

void ChargeingOrderViewController::leftClick()
{
    navigationController()->popViewController(true);
}

void ChargeingOrderViewController::rightClick()
{
    navigationController()->pushViewController(new RecordViewController, true);
}

void ChargeingOrderViewController::createUI()
{
    // H takes 64 off the window height, and the table takes off another 49 and 20; S is the window
    // width again and sets the footer.
    const int W = Window::kWidth, H = Window::kHeight - 64, S = Window::kWidth;
    _tableView = new TableView(TableView::Style::Grouped, this);
    _tableView->setObjectName(QStringLiteral("payTable"));
    _tableView->setGeometry(0, 0, W, H - 49 - 20);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);

    auto *header = new View(QRect(0, 0, W, 223));
    header->setBackgroundColor(Qt::white);
    m_header = header;
    (new View(QRect(0, 0, W, 15), header))->setBackgroundColor(kStrip);
    QLabel *title = ChargingPage::label(header, QRect(17, 30, 100, 30), 18, QStringLiteral("充电码金额"), Qt::black);
    title->setFont(Font::boldSystem(18));
    for (int i = 0; i < _dataArray.size(); ++i) {
        auto *button = new Button(_dataArray.at(i), header);
        // Four 60-point buttons spread evenly: for a width of 375 the step is (375 - 276) / 3 + 60
        // = 93, giving x = 18, 111, 204 and 297, so the last one ends at 357.
        button->setGeometry(18 + i * ((W - 276) / 3 + 60), 80, 60, 27);
        button->setTitleColor(Qt::black);
        button->setTitleFont(Font::system(14));
        button->setCornerRadius(1);
        button->setBorder(1, kBorder);
        // Tags 100 to 103, in the order of _dataArray: 10, 20, 30, 50.
        button->setProperty("tag", kAmountTagBase + i);
        connect(button, &Button::clicked, this, [this, button] { moneyClick(button); });
        _nsArray << button;
    }
    (new View(QRect(0, 168, W, 15), header))->setBackgroundColor(kStrip);
    ChargingPage::label(header, QRect(17, 192, 100, 20), 14, QStringLiteral("充电码金额(元)"), Qt::black);
    _writeTextField = new TextField(header);
    _writeTextField->setObjectName(QStringLiteral("writeTextField"));
    _writeTextField->setGeometry(137, 189, 150, 30);
    _writeTextField->setTextColor(Qt::red);
    _writeTextField->setFont(Font::system(16));
    _writeTextField->setKeyboardType(TextField::KeyboardType::DecimalPad);
    // An edit goes through only when no purchase is under way and kAmount admits the text it would
    // produce.
    _writeTextField->shouldChangeCharacters = [this](int location, int length, const QString &replacement) {
        return textFieldShouldChangeCharacters(location, length, replacement);
    };
    // textEdited fires for the user's edits and not for setText, so only typed text is trimmed
    // here.
    connect(_writeTextField, &QLineEdit::textEdited, this, &ChargeingOrderViewController::showtextFiledContents);
    _tableView->setTableHeaderView(header);

    auto *footer = new View(QRect(0, 0, S, 55));
    auto *confirm = new Button(QStringLiteral("确认付款"), footer);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setTitleColor(Qt::white);
    confirm->setBackgroundColor(ChargingPage::kGreen);
    confirm->setCornerRadius(3);
    confirm->setGeometry((S - 250) / 2, 10, 250, 35);
    connect(confirm, &Button::clicked, this, &ChargeingOrderViewController::starButtonClicked);
    _tableView->setTableFooterView(footer);
}

void ChargeingOrderViewController::setUpSelectImageData()
{
    // Four entries for three rows; chooseRow sets one of them to "1".
    selectImageArray = { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0") };
}

int ChargeingOrderViewController::numberOfSections(TableView *)
{
    return 1;
}

int ChargeingOrderViewController::numberOfRows(TableView *, int)
{
    return 3;
}

TableViewCell *ChargeingOrderViewController::cellForRow(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    // A new cell for every call, so the icon and label added below never pile up on a cell built
    // earlier.
    auto *cell = new ChargeingOrderTableViewCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    if (row == 0)
        cell->contentView()->setBackgroundColor(QColor(128, 128, 128));
    auto *icon = new ImageView(_picArray.value(row), cell->contentView());
    icon->setGeometry(15, 10, 20, 20);
    ChargingPage::label(cell->contentView(), QRect(50, 10, 200, 20), 14, _payArray.value(row), Qt::black);
    // The check shows only on the row chooseRow marked "1".
    cell->_xianshiImg->setVisible(selectImageArray.value(row) == QLatin1String("1"));
    return cell;
}

void ChargeingOrderViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    chooseRow(indexPath.row);
}

void ChargeingOrderViewController::chooseRow(int row)
{
    if (isBuying())
        return;
    // Clear every mark before setting one, so exactly one row is checked.
    setUpSelectImageData();
    selectImageArray[row] = QStringLiteral("1");
    _IsZintra = row == 0;
    _IsAlipay = row == 1;
    // Row 0 sets _IsZintra, row 1 sets _IsAlipay, and any other row (here only row 2) sets
    // _Balance.
    _Balance = row != 0 && row != 1;
    _tableView->reloadData();
    // Row 0 can be chosen, but tokenReply stops at it with a toast of its own.
    if (row == 0)
        ChargingPage::toast(QStringLiteral("正在建设中.."));
}

void ChargeingOrderViewController::moneyClick(Button *sender)
{
    if (isBuying())
        return;
    // The tapped button gets the selected image with no border; every other one goes back to the
    // grey border and no image.
    for (Button *button : std::as_const(_nsArray)) {
        if (button == sender) {
            button->setBackgroundImage(QStringLiteral("mine_btn_ic_sel.png"));
            button->setBorder(1, Qt::transparent);
        } else {
            button->setBorder(1, kBorder);
            button->setBackgroundImage(QString());
        }
    }
    // Puts the button's title, e.g. "20", in the field; setText does not emit textEdited, so
    // showtextFiledContents does not run.
    _writeTextField->setText(sender->currentTitle());
    // The hint is made on the first amount tap only; m_hint keeps it for later taps.
    if (!m_hint) {
        QLabel *hint = ChargingPage::label(
            m_header, QRect(20, 120, 280, 27), 12, QStringLiteral("您一次最多可购买500元充电码"), Qt::gray);
        // A white fill so the label covers whatever lies behind it in the header at y 120.
        hint->setAutoFillBackground(true);
        QPalette p = hint->palette();
        p.setColor(QPalette::Window, Qt::white);
        hint->setPalette(p);
        hint->show();
        m_hint = hint;
    }
}

void ChargeingOrderViewController::writeMoneyClick(Button *sender)
{
    // Resets every button except the sender and leaves the sender as it is.
    for (Button *button : std::as_const(_nsArray)) {
        if (button != sender) {
            button->setBorder(1, kBorder);
            button->setBackgroundImage(QString());
        }
    }
}

bool ChargeingOrderViewController::validateNumber(const QString &text) const
{
    // Digits only, so "12.5" fails; empty text passes, since all_of holds on an empty range.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ChargeingOrderViewController::textFieldShouldChangeCharacters(int location, int length, const QString &replacement)
{
    return !isBuying() && kAmount.admits(_writeTextField->text(), location, length, replacement);
}

void ChargeingOrderViewController::showtextFiledContents()
{
    const QString text = _writeTextField->text();
    // When kAmount trims the typed text, the caret stays where it was but within the new length:
    // with the caret at 7 and a 6-character cut, it goes to 6.
    if (const QString cut = kAmount.cut(text); cut != text) {
        const int caret = _writeTextField->cursorPosition();
        _writeTextField->setText(cut);
        _writeTextField->setCursorPosition(qMin(caret, int(cut.size())));
    }
}

bool ChargeingOrderViewController::isBuying() const
{
    // Any one of these holds a purchase open: an unfinished request, the pay-password popup still
    // shown, or a payment completion still held by the payment client.
    return (_httpRequest && !_httpRequest->isFinished()) || (_writePwd && !_writePwd->isHidden())
        || !m_payment.expired();
}

void ChargeingOrderViewController::starButtonClicked()
{
    // One confirmation, one purchase: a tap while one is under way starts nothing.
    if (isBuying())
        return;
    // Only the last of quick repeated taps buys.
    if (!m_scheduler)
        m_scheduler = Scheduler::instance();
    // m_pending is 0 when nothing is scheduled; otherwise the earlier tap's timer is dropped, so
    // only the latest one fires.
    if (m_pending)
        m_scheduler->cancel(m_pending);
    m_pending = m_scheduler->after(kDebounceMs, this, [this] {
        // Cleared before the purchase starts, so a later tap does not cancel a timer that has
        // already fired.
        m_pending = 0;
        todoSomething();
    });
}

void ChargeingOrderViewController::todoSomething()
{
    buyBtnDown();
}

void ChargeingOrderViewController::buyBtnDown()
{
    const QString amount = _writeTextField->text();
    if (amount.isEmpty()) {
        ChargingPage::toast(QStringLiteral("请输入金额"));
        return;
    }
    // Exact amounts: 500 passes, 500.01 does not.
    const std::optional<Money> money = Money::parse(amount);
    // A text that does not parse, an amount above 500 or one of 0 or less is refused: "0" and
    // "abc" fail, "500" passes.
    if (!money || *money > kMaxAmount || *money <= Money()) {
        ChargingPage::toast(QStringLiteral("输入的金额不能大于500元且不能为0"));
        return;
    }
    // What was checked is what is bought; the field takes no edit until the purchase ends, and an undo, which it
    // takes unasked, is left nothing to go back to.
    m_amount = AmountInput::orderText(amount);
    _writeTextField->setText(amount);
    // The failure callback does nothing; once the request finishes, isBuying no longer holds and a
    // new confirm can start over.
    _httpRequest = _manager->getTokenStrAndCompleteBlock(
        [this](const QJsonObject &r) { tokenReply(r); }, [](const QString &) {});
}

void ChargeingOrderViewController::tokenReply(const QJsonObject &reply)
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The token is read from the first element of the data array and taken only when it is a
    // string or a number; anything else leaves the session token empty.
    const QJsonValue first = Json::array(reply.value(QLatin1String("data"))).first();
    const QJsonValue token = first.isObject() ? first.toObject().value(QLatin1String("token")) : QJsonValue();
    session->token = token.isString() || token.isDouble() ? Json::text(token) : QString();

    if (_IsAlipay && !session->token.isEmpty()) {
        // If the pay-password gate does not pass, the purchase stops before the HUD or an order.
        if (!PayPasswordGate::check(this, PayPasswordGate::Form::PurchaseThroughAlipay))
            return;
        m_hud = ProgressHud::show(this, true);
        // The order carries the checked amount as a double, not the field's current text.
        const double money = Money::of(m_amount).toDouble();
        _httpRequest = _manager->getAcountNoCardChargingOrdersWithMobile(
            session->mobile, session->queryPwd, money, QStringLiteral("02"), QStringLiteral("01"), session->token,
            [this](const QJsonObject &r) { orderReply(r); }, [this](const QString &) { hideHud(); });
        return;
    }
    if (_IsAlipay) {
        // No token, no order: say so rather than ask for a way already chosen.
        ChargingPage::toast(QStringLiteral("支付失败"));
        return;
    }
    if (_IsZintra) {
        ChargingPage::toast(QStringLiteral("正在建设中"));
        return;
    }
    // The balance path needs the gate too, and it shows the popup only when the balance covers the
    // amount.
    if (_Balance) {
        if (!PayPasswordGate::check(this, PayPasswordGate::Form::PurchaseFromBalance))
            return;
        // Balance and amount compared exactly: neither 11.99 nor 11.995 pays for 12.
        if (Money::of(session->balance) >= Money::of(m_amount))
            showPayPassword();
        else
            ChargingPage::toast(QStringLiteral("余额不足请充值"));
        return;
    }
    // No way was chosen: the message depends on whether the field is empty when the reply comes.
    ChargingPage::toast(
        _writeTextField->text().isEmpty() ? QStringLiteral("请选择金额") : QStringLiteral("请选择支付方式"));
}

void ChargeingOrderViewController::hideHud()
{
    if (m_hud)
        m_hud->hide(false);
}

void ChargeingOrderViewController::orderReply(const QJsonObject &reply)
{
    hideHud();
    // The order data is kept for alipay(), which reads the code and the order info from it.
    _dataDic = Json::object(reply.value(QLatin1String("data")));
    // The payment client is called only when AlipayPayment::takesOrder accepts the reply.
    if (AlipayPayment::takesOrder(reply))
        alipay();
}

void ChargeingOrderViewController::alipay()
{
    // Taken before payment, so the result page gets the code the order returned.
    m_number = Json::text(_dataDic.value(QLatin1String("verifyCode")));
    // The payment client keeps the completion until it answers: the purchase is under way as long as it does.
    const auto payment = std::make_shared<bool>();
    // Only a weak reference is kept; the completion below holds the strong one, so isBuying holds
    // until the client lets the completion go.
    m_payment = payment;
    AlipayPayment::pay(Json::text(_dataDic.value(QLatin1String("alipayorderinfo"))), this, [this, payment](bool paid) {
        // A paid result opens the result page with the code; anything else shows a failure alert
        // and leaves the page as it is.
        if (paid) {
            auto *page = new PayResultViewController;
            page->setChargeNB(m_number);
            navigationController()->pushViewController(page, true);
        } else {
            (new AlertView(QString(), QStringLiteral("支付失败"), QStringLiteral("确定"), {}))->show();
        }
    });
}

void ChargeingOrderViewController::showPayPassword()
{
    WritePwdView *popup = WritePwdView::getInstance();
    // The popup is one shared instance, re-parented to this page; it is 300 wide at y 150,
    // centred, so a 375-wide page places it at x 37.
    popup->setParent(this);
    popup->setGeometry((width() - 300) / 2, 150, 300, 120);
    popup->setWritePwdViewDelegate(this);
    popup->show();
    popup->raise();
    // Kept so isBuying sees the popup while it is shown.
    _writePwd = popup;
}

// Called from the pay-password popup with the typed password.
void ChargeingOrderViewController::cellSelcteWithStr(const QString &text)
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The password goes into this one request and is kept nowhere else.
    _httpRequest = _manager->insertPrechargeOrderWithMobile(
        session->mobile, text, m_amount, QStringLiteral("01"), session->token,
        [this](const QJsonObject &r) {
            // Result 1 opens the result page with the new code and passes the returned balance to
            // SessionBalance; any other result is reported as a wrong pay password.
            if (Json::integer(r.value(QLatin1String("result"))) == 1) {
                const QJsonObject data = Json::object(r.value(QLatin1String("data")));
                auto *page = new PayResultViewController;
                page->setChargeNB(Json::text(data.value(QLatin1String("verifyCode"))));
                SessionBalance::take(data.value(QLatin1String("balance")));
                navigationController()->pushViewController(page, true);
            } else {
                ChargingPage::toast(QStringLiteral("支付密码错误"));
            }
        },
        [](const QString &) {});
}
