/*
 * Builds the wallet page: a balance header, preset amount buttons, an amount field, a table of
 * payment ways and a footer confirm button, then reads the balance. Confirming goes through
 * starButtonClicked, which after a 200 delay on the shared Scheduler calls buyBtnDown. buyBtnDown
 * checks real name and the ceiling, fetches a token, then orders an Alipay or WeChat top-up by the
 * flags the chosen row set. m_topUp and m_payment together mark a top-up under way, which
 * isToppingUp reads to refuse edits, choices and new confirms. _httpRequest keeps the latest
 * request for the destructor to cancel.
 */
#include "wallet/UserPurseViewController.h"
#include "wallet/BackBarButton.h"

#include "app/KSingleLineView.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/SessionBalance.h"
#include "foundation/Json.h"
#include "foundation/TextValue.h"
#include "services/WeChatClient.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "wallet/AlipayPayment.h"
#include "wallet/AmountInput.h"
#include "wallet/MoneyDetailViewController.h"
#include "wallet/PayPasswordGate.h"
#include "wallet/UserPurseTableViewCell.h"

#include <QLabel>

namespace {
const QColor kStrip(243, 243, 243);
const QColor kBorder(0xC9, 0xC9, 0xC9);
const QString kWeixinPartnerId = QStringLiteral("5903712648");

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

// Makes a child label with frame, font and text colour, the colour set as the palette's
// WindowText.
QLabel *label(QWidget *parent, const QRect &frame, const QString &text, const QFont &font, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

// The field holds at most 7 characters; a key into a full one pushes the last out.
constexpr AmountInput kAmount(7, AmountInput::WhenFull::CutsTheEnd);
} // namespace

UserPurseViewController::UserPurseViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
    _manager = new KvRequestManager(this);
}

UserPurseViewController::~UserPurseViewController()
{
    // Cancels only the latest request, since each new manager call overwrites _httpRequest.
    if (_httpRequest)
        _httpRequest->cancel();
}

void UserPurseViewController::viewDidLoad()
{
    const int W = width() > 0 ? width() : 375;
    // Height falls back to 603 when the page has no size yet, as width falls back to 375.
    const int H = height() > 0 ? height() : 603;
    setTitle(QStringLiteral("我的钱包"));
    BackBarButton::install(this);

    _tableView = new TableView(TableView::Style::Grouped, this);
    // The page starts under the navigation bar here, so the table takes its whole height.
    _tableView->setGeometry(0, 0, W, H);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    _tableView->setTableHeaderView(makeHeader(W));

    const int S = W;
    auto *footer = new View(QRect(0, 0, S, 55));
    auto *confirm = new Button(QStringLiteral("确认充值"), footer);
    confirm->setGeometry((S - 250) / 2, 10, 250, 35);
    confirm->setTitleColor(Qt::white);
    confirm->setBackgroundColor(QColor(0x64, 0xBC, 0x42));
    confirm->setCornerRadius(3);
    connect(confirm, &Button::clicked, this, &UserPurseViewController::starButtonClicked);
    _tableView->setTableFooterView(footer);

    // A payment that ended after its wallet closed is shown by this read.
    AlipayPayment::setBalanceStale(false);
    readBalance();
}

QWidget *UserPurseViewController::makeHeader(int W)
{
    // 364 high: the 140-high balance area, a 15-high grey band at y 140, then the 209-high account
    // view at y 155.
    auto *header = new View(QRect(0, 0, W, 364));
    header->setBackgroundColor(QColor(250, 200, 95));
    (new ImageView(QStringLiteral("mine_bg_ic_account.png"), header))->setGeometry(30, 30, 89, 89);
    label(header, QRect(163, 45, 90, 14), QStringLiteral("账户余额 (元)"), Font::system(14), Qt::white);
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The balance is cut to two decimals and written back to the session before the label shows
    // it.
    session->balance = Money::cutToTwoDecimals(session->balance);
    _balanceLabel = label(header, QRect(163, 75, 150, 23), session->balance, Font::boldSystem(23), Qt::white);
    _balanceLabel->setObjectName(QStringLiteral("balanceLabel"));

    auto *details = new Button(header);
    details->setObjectName(QStringLiteral("billsButton"));
    details->setImage(QStringLiteral("mine_btn_ic_accoutarrow.png"));
    details->setGeometry(W - 44, 63, 14, 26);
    connect(details, &Button::clicked, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new MoneyDetailViewController, true);
    });

    (new View(QRect(0, 140, W, 15), header))->setBackgroundColor(kStrip);
    _accountView = new View(QRect(0, 155, W, 209), header);
    _accountView->setBackgroundColor(Qt::white);
    label(_accountView, QRect(15, 15, 80, 15), QStringLiteral("账户充值"), Font::boldSystem(14), Qt::black);
    auto *line = new KSingleLineView(QRect(0, 44, W, 1), _accountView);
    line->setBackgroundColor(Qt::black);
    (new View(QRect(0, 150, W, 15), _accountView))->setBackgroundColor(kStrip);
    for (int i = 0; i < _dataArray.size(); ++i) {
        auto *b = new Button(_dataArray[i], _accountView);
        b->setObjectName(QStringLiteral("amount%1").arg(100 + i));
        // For W 375 the step is (375 - 276) / 3 + 60 = 93, so buttons start at x 18, 111, 204 and
        // 297, the fourth ending 18 from the right edge.
        b->setGeometry(18 + i * ((W - 276) / 3 + 60), 61, 60, 27);
        b->setTitleColor(Qt::black);
        b->setTitleFont(Font::system(14));
        b->setCornerRadius(1);
        b->setBorder(1, kBorder);
        // Each preset calls moneyClick with itself, which highlights it and copies its title into
        // the field.
        connect(b, &Button::clicked, this, [this, b] { moneyClick(b); });
        _nsArray.append(b);
    }
    label(_accountView, QRect(17, 180, 80, 15), QStringLiteral("充值金额(元)"), Font::system(14), Qt::black);
    _writeTextField = new TextField(_accountView);
    _writeTextField->setObjectName(QStringLiteral("amountField"));
    _writeTextField->setGeometry(117, 172, 150, 30);
    _writeTextField->setTextColor(Qt::red);
    _writeTextField->setFont(Font::system(16));
    _writeTextField->setKeyboardType(TextField::KeyboardType::DecimalPad);
    // No edit is admitted while a top-up is under way; otherwise kAmount judges the current text
    // with the proposed range and replacement.
    _writeTextField->shouldChangeCharacters = [this](int location, int length, const QString &replacement) {
        return !isToppingUp() && kAmount.admits(_writeTextField->text(), location, length, replacement);
    };
    // Every change, typed or set in code, passes through amountChanged. The field is rewritten
    // only when kAmount.cut changes the text, so the rewrite's own change signal stops there.
    connect(_writeTextField, &QLineEdit::textChanged, this, &UserPurseViewController::amountChanged);
    return header;
}

// The label shows the balance the session keeps, as "%.2f".
void UserPurseViewController::showBalance()
{
    _balanceLabel->setText(Money::format(KvSimpleManager::sharedInstance()->balance));
}

void UserPurseViewController::readBalance()
{
    // The hud may be gone by the time the reply comes, so both callbacks reach it through a
    // QPointer.
    auto *hud = ProgressHud::show(this, true);
    QPointer<ProgressHud> guard(hud);
    _httpRequest = _manager->queryDefaultOrderBalanceInfoWithConsNo(
        KvSimpleManager::sharedInstance()->consNo,
        [this, guard](const QJsonObject &reply) {
            if (guard)
                guard->hide(false);
            // A reply without a balance says nothing about the money: what is known is shown.
            SessionBalance::take(Json::object(reply.value(QLatin1String("data"))).value(QLatin1String("balanceIos")));
            // showBalance runs even if take found nothing, so the label then shows the balance the
            // session already had.
            showBalance();
        },
        [guard](const QString &) {
            if (guard)
                guard->hide(false);
        });
}

void UserPurseViewController::readBalanceAfterPayment()
{
    _httpRequest = _manager->queryDefaultOrderBalanceInfoWithConsNo(
        KvSimpleManager::sharedInstance()->mobile,
        [this](const QJsonObject &reply) {
            // This read has no hud and redraws the label only when take reports it took a balance,
            // here under the key balance rather than balanceIos.
            if (SessionBalance::take(Json::object(reply.value(QLatin1String("data"))).value(QLatin1String("balance"))))
                showBalance();
        },
        [](const QString &) {});
}

int UserPurseViewController::numberOfRows(TableView *, int)
{
    // cellForRow indexes _picArray with the same row, so it needs at least as many entries as
    // _payArray.
    return int(_payArray.size());
}

int UserPurseViewController::heightForRow(TableView *, const IndexPath &)
{
    return 40;
}

TableViewCell *UserPurseViewController::cellForRow(TableView *, const IndexPath &indexPath)
{
    // A new cell on every call, with no reuse; the first row gets a grey background.
    auto *cell = new UserPurseTableViewCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    if (indexPath.row == 0)
        cell->setBackgroundColor(QColor(0xAA, 0xAA, 0xAA));
    cell->imageView()->setPixmap(Images::named(_picArray[indexPath.row], QSize(20, 20)));
    cell->textLabel()->setText(_payArray[indexPath.row]);
    if (cell->_xuanzhongImg)
        cell->_xuanzhongImg->setVisible(_selectImageArray.value(indexPath.row) != QLatin1String("0"));
    return cell;
}

void UserPurseViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    if (isToppingUp())
        return;
    // All three marks are cleared and the tapped row's mark is set; the flags below then choose
    // the way, e.g. row 2 sets only _IsWeixin.
    _selectImageArray = { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0") };
    if (indexPath.row >= 0 && indexPath.row < _selectImageArray.size())
        _selectImageArray[indexPath.row] = QStringLiteral("1");
    _IsZintra = indexPath.row == 0;
    _IsAlipay = indexPath.row == 1;
    _IsWeixin = indexPath.row > 1;
    if (_IsZintra)
        toast(QStringLiteral("正在建设中.."));
    tableView->reloadData();
}

void UserPurseViewController::moneyClick(Button *sender)
{
    if (isToppingUp())
        return;
    // The hint label is made on the first preset tap and reused after that.
    if (!hintLabel) {
        hintLabel = new QLabel(_accountView);
        hintLabel->setObjectName(QStringLiteral("hintLabel"));
        hintLabel->setGeometry(20, 105, 280, 27);
        hintLabel->setAutoFillBackground(true);
        QPalette p = hintLabel->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::gray);
        hintLabel->setPalette(p);
        hintLabel->setFont(Font::system(12));
        hintLabel->show();
    }
    // When the shown balance reads as an integer under 5001, the hint names kCeiling minus the
    // session balance; otherwise the room is given as 0.
    if (TextValue::integerValue(_balanceLabel->text()) < 5001) {
        const Money room = kCeiling - Money::of(KvSimpleManager::sharedInstance()->balance);
        hintLabel->setText(QStringLiteral("最多可充值5000.00元,您本次可最多充值%1元").arg(room.format()));
    } else {
        hintLabel->setText(QStringLiteral("最多可充值5000.00元,您本次可最多充值%1元").arg(QStringLiteral("0")));
    }
    // The tapped preset gets the selected background and no visible border; every other preset
    // returns to the grey border.
    for (Button *b : std::as_const(_nsArray)) {
        if (b == sender) {
            b->setBackgroundImage(QStringLiteral("mine_btn_ic_sel.png"));
            b->setBorder(1, Qt::transparent);
        } else {
            b->setBorder(1, kBorder);
            b->setBackgroundImage(QString());
        }
    }
    // The preset's title becomes the amount and goes through amountChanged like typed text.
    _writeTextField->setText(sender->title(Button::State::Normal));
}

void UserPurseViewController::writeClick(Button *sender)
{
    for (Button *b : std::as_const(_nsArray)) {
        if (b != sender) {
            b->setBorder(1, kBorder);
            b->setBackgroundImage(QString());
        }
    }
}

void UserPurseViewController::amountChanged()
{
    const QString text = _writeTextField->text();
    if (const QString cut = kAmount.cut(text); cut != text)
        _writeTextField->setText(cut);
}

bool UserPurseViewController::isToppingUp() const
{
    // A top-up is under way while the last request stored in m_topUp is unfinished, or while the
    // flag made in alipay still has an owner, which the payment client's completion holds.
    return (m_topUp && !m_topUp->isFinished()) || !m_payment.expired();
}

void UserPurseViewController::starButtonClicked()
{
    // One confirmation, one top-up: a press while one is under way starts nothing.
    if (isToppingUp())
        return;
    Scheduler *scheduler = Scheduler::instance();
    // Each press restarts the 200 delay, so a quick double press runs buyBtnDown once; the
    // callback clears the id so no finished task is cancelled later.
    if (m_pendingConfirm)
        scheduler->cancel(m_pendingConfirm);
    m_pendingConfirm = scheduler->after(200, this, [this] {
        m_pendingConfirm = 0;
        buyBtnDown();
    });
}

void UserPurseViewController::buyBtnDown()
{
    if (!PayPasswordGate::checkRealName(PayPasswordGate::Form::TopUp))
        return;
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // Exact amounts: 4990.004 + 10 is past the ceiling.
    const Money amount = Money::of(_writeTextField->text());
    // Zero or negative amounts, amounts over kCeiling, and amounts that push the balance past it
    // all get the same toast.
    if (amount > kCeiling || amount <= Money() || amount + Money::of(session->balance) > kCeiling) {
        toast(QStringLiteral("总的账户余额不能大于5000且输入金额不能为0"));
        return;
    }
    // The field takes no edit until the top-up ends; an undo, which it takes unasked, is left nothing to go back to.
    _writeTextField->setText(_writeTextField->text());
    // m_topUp holds the token request from here, so presets, rows, the field and confirm are
    // frozen while it runs; the order request then replaces it.
    _httpRequest = m_topUp = _manager->getTokenStrAndCompleteBlock(
        [this, amount](const QJsonObject &reply) {
            const QJsonObject first = Json::object(Json::array(reply.value(QLatin1String("data"))).at(0));
            // A first element without a token key stores an empty token in the session.
            const QString token
                = first.contains(QLatin1String("token")) ? Json::text(first.value(QLatin1String("token"))) : QString();
            KvSimpleManager::sharedInstance()->token = token;
            // Alipay with an empty token falls to the last branch and gets the choose-amount
            // toast; with no flag set the toast asks for a payment way.
            if (_IsAlipay && !token.isEmpty()) {
                if (PayPasswordGate::checkPayPassword(this, PayPasswordGate::Form::TopUp))
                    requestAlipayOrder(amount);
            } else if (_IsZintra) {
                toast(QStringLiteral("正在建设中"));
            } else if (_IsWeixin) {
                requestWeixinOrder(amount);
            } else {
                toast(_IsAlipay ? QStringLiteral("请选择金额") : QStringLiteral("请选择支付方式"));
            }
        },
        [](const QString &) {});
}

void UserPurseViewController::requestAlipayOrder(const Money &amount)
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    QPointer<ProgressHud> hud = ProgressHud::show(this, true);
    _httpRequest = m_topUp = _manager->getAcountRechargeOrdersWithMoney(
        amount.toDouble(), session->mobile, 17, QString(), 1, session->token,
        [this, hud](const QJsonObject &reply) {
            if (hud)
                hud->hide(false);
            _dataDic = Json::object(reply.value(QLatin1String("data")));
            // _dataDic is replaced by any reply, but payment starts only when
            // AlipayPayment::takesOrder accepts it.
            if (AlipayPayment::takesOrder(reply))
                alipay();
        },
        [hud](const QString &) {
            if (hud)
                hud->hide(false);
        });
}

void UserPurseViewController::requestWeixinOrder(const Money &amount)
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    _httpRequest = m_topUp = _manager->getWeiXinAppPayAcountRechargeOrdersWithMobile(
        session->mobile, amount.decimalText(), session->token,
        [this](const QJsonObject &reply) {
            _weixinDic = Json::object(reply.value(QLatin1String("data")));
            // wxPay runs on every successful reply; no result field is checked here.
            wxPay();
        },
        [](const QString &) {});
}

void UserPurseViewController::alipay()
{
    // The payment client keeps the completion until it answers: the top-up is under way as long as it does.
    const auto payment = std::make_shared<bool>();
    // m_payment only watches the flag; when the client drops the completion, the last copy goes
    // and isToppingUp stops counting the payment.
    m_payment = payment;
    AlipayPayment::pay(Json::text(_dataDic.value(QLatin1String("alipayorderinfo"))), this, [this, payment](bool paid) {
        if (paid) {
            auto *alert = new AlertView(QString(), QStringLiteral("支付成功"), QStringLiteral("确定"), {});
            QPointer<UserPurseViewController> self(this);
            // The balance is read again only after the success alert is dismissed, and only if the
            // page still exists.
            alert->clickedHandler = [self](int) {
                if (self)
                    self->readBalanceAfterPayment();
            };
            alert->show();
        } else {
            (new AlertView(QString(), QStringLiteral("支付失败"), QStringLiteral("确定"), {}))->show();
        }
    });
}

void UserPurseViewController::wxPay()
{
    WeChatClient *wechat = WeChatClient::shared();
    // Without the WeChat app the order already made is not paid, and only a toast shows.
    if (!wechat->isWXAppInstalled()) {
        toast(QStringLiteral("请安装微信客户端"));
        return;
    }
    wechat->sendPayReq(kWeixinPartnerId, Json::text(_weixinDic.value(QLatin1String("prepay_id"))),
        Json::text(_weixinDic.value(QLatin1String("nonce_str"))),
        quint32(Json::integer(_weixinDic.value(QLatin1String("timestamp")))), QStringLiteral("Sign=WXPay"),
        Json::text(_weixinDic.value(QLatin1String("sign"))));
}
