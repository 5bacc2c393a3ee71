/*
 * The details page of one bound card. The caller sets shu, cardStatus, balance, operTime and
 * cardAddr before the view loads, and viewDidLoad copies them once into the labels of a white
 * panel. It then builds a table for transactions and an unbind button, and requests up to 5
 * transactions of page 1 for the card number shown. Replies with result 1 fill dataArray and
 * reload the table. Both the button and the cell delegate push the unbinding page.
 */
#include "wallet/CardsDetailsViewController.h"
#include "wallet/BackBarButton.h"

#include "app/KvSimpleManager.h"
#include "foundation/Json.h"
#include "net/HttpClient.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/MarqueeLabel.h"
#include "ui/NavigationController.h"
#include "ui/RefreshHeader.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/View.h"
#include "wallet/CardRequestAddress.h"
#include "wallet/RelieveCards.h"

#include <QLabel>

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);

QLabel *label(QWidget *parent, const QRect &frame, const QString &text, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(frame);
    l->setFont(Font::system(14));
    return l;
}
} // namespace

CardsDetailsViewController::CardsDetailsViewController(QWidget *parent)
    : ViewController(parent)
{
}

CardsDetailsViewController::~CardsDetailsViewController()
{
    // Cancels the transaction query still in flight, if any; the QPointer is null once the
    // operation is destroyed.
    if (m_request)
        m_request->cancel();
}

// Hides the tab bar and leaves it hidden: the page shown next decides.
void CardsDetailsViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (TabBarController *tabs = tabBarController())
        tabs->setTabBarHidden(true);
}

void CardsDetailsViewController::viewDidLoad()
{
    // Before the page has a size, the layout assumes 375 × 603.
    const int W = width() > 0 ? width() : 375;
    const int H = height() > 0 ? height() : 603;
    BackBarButton::install(this);
    setTitle(QStringLiteral("充电卡详情"));
    setBackgroundColor(kBackground);

    // The panel's five lines sit at y 8, 36, 64, 92 and 120, 22 high each, so the last ends at 142
    // in the 150-high panel.
    auto *card = new View(QRect(0, 10, W, 150), this);
    card->setBackgroundColor(Qt::white);
    const QStringList captions { QStringLiteral("卡号："), QStringLiteral("状态："), QStringLiteral("余额："),
        QStringLiteral("开卡时间："), QStringLiteral("地址：") };
    for (int i = 0; i < captions.size(); ++i)
        label(card, QRect(15, 8 + i * 28, 80, 22), captions[i]);
    carsNm = label(card, QRect(95, 8, W - 110, 22), shu, QStringLiteral("carsNm"));
    // The shared manager's chuanzhi holds the card number of the last details page loaded.
    KvSimpleManager::sharedInstance()->chuanzhi = shu;
    cardStatuslabel = label(card, QRect(95, 36, W - 110, 22), cardStatus, QStringLiteral("cardStatuslabel"));
    balancelabel = label(
        card, QRect(95, 64, W - 110, 22), QStringLiteral("%1元").arg(balance.format()), QStringLiteral("balancelabel"));
    // Only the opening time uses a MarqueeLabel; it gets the same frame and font as the other
    // values.
    operTimelabel = new MarqueeLabel(card);
    operTimelabel->setObjectName(QStringLiteral("operTimelabel"));
    operTimelabel->setGeometry(95, 92, W - 110, 22);
    operTimelabel->setFont(Font::system(14));
    operTimelabel->setText(operTime);
    cardAddrlabel = label(card, QRect(95, 120, W - 110, 22), cardAddr, QStringLiteral("cardAddrlabel"));

    tabbleview = new TableView(TableView::Style::Plain, this);
    // The table starts 10 below the panel and leaves 55 at the bottom for the 40-high button at H
    // − 50. For H = 603, the table spans 170–548 and the button 553–593.
    tabbleview->setGeometry(0, 170, W, H - 170 - 55);
    tabbleview->setBackgroundColor(kBackground);
    tabbleview->setDataSource(this);
    tabbleview->setDelegate(this);
    tabbleview->setTableFooterView(new QWidget);
    // The pull only ends itself: the transactions are loaded once.
    new RefreshHeader(tabbleview, [this] {
        if (RefreshHeader *header = RefreshHeader::of(tabbleview))
            header->endRefreshing();
    });

    auto *unbind = new Button(QStringLiteral("解除绑定"), this);
    unbind->setObjectName(QStringLiteral("RemoveCollect"));
    unbind->setGeometry(15, H - 50, W - 30, 40);
    unbind->setTitleColor(Qt::white);
    unbind->setBackgroundColor(QColor(0xD8, 0x9F, 0x28));
    unbind->setCornerRadius(3);
    // The button and appCellDownload both lead through RemoveCollect.
    connect(unbind, &Button::clicked, this, &CardsDetailsViewController::RemoveCollect);

    requestTransactions();
}

void CardsDetailsViewController::requestTransactions()
{
    // The card number is read back from its label, which holds shu. Page size and page go as the
    // texts "5" and "1".
    const QJsonObject args { { QStringLiteral("mobile"), KvSimpleManager::sharedInstance()->mobile },
        { QStringLiteral("cardNo"), carsNm->text() }, { QStringLiteral("pageSize"), QStringLiteral("5") },
        { QStringLiteral("page"), QStringLiteral("1") } };
    // The operation is kept so the destructor can cancel it. The failure handler does nothing, so
    // a failed query leaves the table empty without a message.
    m_request = HttpClient::shared()->get(
        CardRequestAddress::build(QStringLiteral("queryBindingCardInfo"), args), {}, this,
        [this](HttpOperation *, const QJsonValue &value) {
            const QJsonObject reply = value.toObject();
            // A reply whose result is not 1 is ignored, leaving the list as it was.
            if (Json::integer(reply.value(QLatin1String("result"))) != 1)
                return;
            // Appends; the query runs once per view load, so nothing is cleared first.
            for (const QJsonObject &card : Json::objects(reply.value(QLatin1String("data"))))
                dataArray.append(MyCarModel::fromDictionary(card));
            tabbleview->reloadData();
        },
        [](HttpOperation *, const HttpError &) {});
}

void CardsDetailsViewController::RemoveCollect()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RelieveCards, true);
}

void CardsDetailsViewController::appCellDownload()
{
    RemoveCollect();
}

int CardsDetailsViewController::numberOfRows(TableView *, int)
{
    return int(dataArray.size());
}

// Transaction rows are 90 high, with 5 px section header and footer.
int CardsDetailsViewController::heightForRow(TableView *, const IndexPath &)
{
    return 90;
}

int CardsDetailsViewController::heightForHeader(TableView *, int)
{
    return 5;
}

int CardsDetailsViewController::heightForFooter(TableView *, int)
{
    return 5;
}

TableViewCell *CardsDetailsViewController::cellForRow(TableView *table, const IndexPath &indexPath)
{
    // Cells are reused by "Detailscell"; new ones are built without arguments.
    auto *cell
        = qobject_cast<MyCardsDetailscellTableViewCell *>(table->dequeueReusableCell(QStringLiteral("Detailscell")));
    if (!cell)
        cell = new MyCardsDetailscellTableViewCell;
    const MyCarModel &model = dataArray.at(indexPath.row);
    cell->bargainingnumLabel->setText(model.tradeSn);
    cell->PowerLabel->setText(model.alnum);
    // "01" shows an AC pile and "02" a DC pile. Any other code leaves the label as it was, which
    // on a reused cell is the previous row's text.
    if (model.measureModel == QLatin1String("01"))
        cell->zhuangleixingLabel->setText(QStringLiteral("交流桩"));
    else if (model.measureModel == QLatin1String("02"))
        cell->zhuangleixingLabel->setText(QStringLiteral("直流桩"));
    cell->cardAddrLabel->setText(model.stakeAddr);
    // The amount is the reply's text as it came, followed by the yuan sign, without going through
    // Money.
    cell->tradMoneyLabel->setText(QStringLiteral("%1元").arg(model.tradMoney));
    cell->timeLabel->setText(model.tradTime);
    return cell;
}
