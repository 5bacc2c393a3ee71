/*
 * Lists the charging cards bound to the session's mobile number. viewDidLoad builds the table and
 * sends the query through KvRequestManager. cardsReply appends each card object to dataArray and
 * reloads the table, while a result other than 1, or a failed request, shows an empty picture with
 * a retry button. The table reads dataArray for its rows, and a tap copies the card's fields into
 * a CardsDetailsViewController and pushes it. requestData sends the same query through HttpClient,
 * with an address built by requestDataAddress.
 */
#include "wallet/MyCardViewController.h"
#include "wallet/BackBarButton.h"

#include "app/AppConfig.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "foundation/Json.h"
#include "net/HttpClient.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "wallet/CardRequestAddress.h"
#include "wallet/CardsDetailsViewController.h"
#include "wallet/MyCardViewcell.h"
#include "wallet/NewCards.h"

MyCardViewController::MyCardViewController(QWidget *parent)
    : ViewController(parent)
{
    // The manager is a child of the controller, so Qt deletes it with the controller.
    _manager = new KvRequestManager(this);
}

void MyCardViewController::viewDidLoad()
{
    BackBarButton::install(this);
    navigationItem()->setRightBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_add"), QSize(23, 23), [this] {
            if (NavigationController *nav = navigationController())
                nav->pushViewController(new NewCards, true);
        }));
    setTitle(QStringLiteral("我的充电卡"));
    setBackgroundColor(Qt::white);

    _tableView = new TableView(TableView::Style::Plain, this);
    _tableView->setGeometry(rect());
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    _tableView->setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    _tableView->setTableFooterView(new QWidget);
    _tableView->setSeparatorInset(QMargins());
    // This runs after the table exists, because cardsReply and showEmptyState both use _tableView.
    loadCards();
}

// The list keeps the tab bar: it shows it whether it comes or goes.
void MyCardViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (TabBarController *tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void MyCardViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (TabBarController *tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void MyCardViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (_tableView)
        _tableView->setGeometry(rect());
}

void MyCardViewController::loadCards()
{
    // Sends an empty card number, page size "5" and page "1", the same values requestDataAddress
    // writes, so only the first page is asked for.
    _httpRequest = _manager->queryBindingCardInfoWithmobile(
        KvSimpleManager::sharedInstance()->mobile, QString(), QStringLiteral("5"), QStringLiteral("1"),
        [this](const QJsonObject &reply) { cardsReply(reply); }, [this](const QString &) { showEmptyState(); });
}

void MyCardViewController::cardsReply(const QJsonObject &reply)
{
    // Any result other than 1 shows the empty state and leaves dataArray as it was.
    if (Json::integer(reply.value(QLatin1String("result"))) != 1) {
        showEmptyState();
        return;
    }
    // Cards are appended without clearing, so a second successful reply adds its cards after the
    // ones already listed.
    for (const QJsonObject &card : Json::objects(reply.value(QLatin1String("data"))))
        dataArray.append(MyCarModel::fromDictionary(card));
    _tableView->reloadData();
}

void MyCardViewController::showEmptyState()
{
    // retryButton is set only here, so a repeated failure does not stack a second picture and
    // button.
    if (retryButton)
        return;
    // Positions are taken from the width at this moment and are not updated on resize. With W =
    // 375, the picture goes at x = 62 and the button at x = 132 (integer division).
    const int W = width();
    _tableView->setBackgroundColor(Qt::white);
    auto *picture = new ImageView(QStringLiteral("mine_card_empty.png"), this);
    picture->setObjectName(QStringLiteral("emptyCards"));
    const int w = 250;
    picture->setGeometry((W - w) / 2, 40, 250, 185);
    picture->show();
    retryButton = new Button(QStringLiteral("点击重试"), this);
    retryButton->setGeometry((W - 110) / 2, 225, 110, 36);
    retryButton->setTitleFont(Font::system(16));
    retryButton->setBackgroundColor(QColor(0xD8, 0x9F, 0x28));
    retryButton->setTitleColor(Qt::white);
    retryButton->setTitleColor(Qt::gray, Button::State::Highlighted);
    retryButton->setCornerRadius(5);
    retryButton->show();
    connect(retryButton, &Button::clicked, this, &MyCardViewController::click);
}

void MyCardViewController::click()
{
    // The retry button does not reload; it only shows this alert.
    auto *alert = new AlertView(
        QStringLiteral("提示"), QStringLiteral("您还没有添加卡"), QStringLiteral("取消"), { QStringLiteral("返回") });
    // The guarded pointer goes null if the controller is deleted before the alert is answered, so
    // the handler then does nothing.
    QPointer<MyCardViewController> self(this);
    alert->clickedHandler = [self](int index) {
        // Only index 1 pops to the root; any other index just closes the alert.
        if (index == 1 && self && self->navigationController())
            self->navigationController()->popToRootViewController(true);
    };
    alert->show();
}

// Builds the query address by hand. The mobile number is escaped as a JSON string, and
// mid(1).chopped(1) strips the surrounding quotes: "138" becomes "\"138\"", then 138. That way
// quotes or backslashes in the number stay escaped inside the template, and the whole JSON is
// escaped again before it joins the URL.
QString MyCardViewController::requestDataAddress(const QString &mobile)
{
    // The members in this fixed order, every value a text.
    const QString json = QStringLiteral("{\"mobile\":\"%1\",\"cardNo\":\"\",\"pageSize\":\"5\",\"page\":\"1\"}")
                             .arg(Json::compactString(QJsonValue(mobile)).mid(1).chopped(1));
    return AppConfig::kAppInfoURL() + QStringLiteral("methodName=queryBindingCardInfo&jsonString=")
        + CardRequestAddress::escape(json);
}

void MyCardViewController::requestData()
{
    // A reply that is not a JSON object becomes an empty object through toObject, so cardsReply
    // finds no result of 1 and shows the empty state.
    _httpRequest = HttpClient::shared()->get(
        requestDataAddress(KvSimpleManager::sharedInstance()->mobile), {}, this,
        [this](HttpOperation *, const QJsonValue &reply) { cardsReply(reply.toObject()); },
        [this](HttpOperation *, const HttpError &) { showEmptyState(); });
}

int MyCardViewController::numberOfRows(TableView *, int)
{
    // Every section gets the whole card list as its rows.
    return int(dataArray.size());
}

int MyCardViewController::heightForRow(TableView *, const IndexPath &)
{
    return 44;
}

TableViewCell *MyCardViewController::cellForRow(TableView *, const IndexPath &indexPath)
{
    // A new cell is made for every row asked for; each holds its own copy of the card model.
    auto *cell = new MyCardViewcell;
    cell->setCards(dataArray.at(indexPath.row));
    return cell;
}

void MyCardViewController::willDisplayCell(TableView *, TableViewCell *cell, const IndexPath &)
{
    cell->setSeparatorInset(QMargins());
}

void MyCardViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const MyCarModel &card = dataArray.at(indexPath.row);
    auto *details = new CardsDetailsViewController;
    // The card number is passed on as shu; the other fields keep their names.
    details->shu = card.cardNo;
    details->cardStatus = card.cardStatus;
    details->balance = card.balance;
    details->operTime = card.operTime;
    details->cardAddr = card.cardAddr;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(details, true);
}
