/*
 * Drives the charging tab. viewDidLoad builds three buttons and a two-section table, then fetches
 * recent stations and prepaid charge records for the logged-in user. viewWillAppear fetches both
 * again whenever the signed-in mobile differs from m_listsUser. Both sections start collapsed and
 * report no rows until a header tap toggles them through heardButtonClickWithHeader. Each station
 * row's route button carries its row offset by kRouteTagBase; btnClick stores that tag in _count,
 * and actionSheetClicked turns it back into a row once the map sheet returns a choice.
 */
#include "charging/ChongdianViewController.h"

#include "account/LoginGate.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/TqTools.h"
#include "charging/ChargeingOrderViewController.h"
#include "charging/ChargingPage.h"
#include "charging/ChongdianTableViewCell.h"
#include "charging/ScanChargeViewController.h"
#include "foundation/Json.h"
#include "net/HttpOperation.h"
#include "stations/MapChoiceSheet.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {
// Separate reuse identifiers keep station cells and record cells in separate pools, because the
// two kinds build different widgets.
const QString kStationId = QStringLiteral("ID");
const QString kRecordId = QStringLiteral("ID3");
// Height of the strip holding the three big buttons; the table starts right below it.
constexpr int kButtonsHeight = 96;
} // namespace

ChongdianViewController::ChongdianViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
}


void ChongdianViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Navigation state is copied from the shared TqTools instance on every appearance, so this
    // controller holds the instance's current values rather than those of its first appearance.
    TqTools *tools = TqTools::shanreQueltInstance();
    naviManager = tools->naviManager;
    naviViewController = tools->naviViewController;
    startNavPoint = tools->startNavPoint;
    endNavPoint = tools->endNavPoint;
    // The lists belong to the user they were asked for: a login, a logout or another user since then asks again.
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    const QString user = session->isLogin ? session->mobile : QString();
    // isViewLoaded keeps this from running before viewDidLoad has made the table and done the
    // first fetch. Clearing first matters because both requests only append.
    if (isViewLoaded() && user != m_listsUser) {
        _dataArray.clear();
        _moneyArray.clear();
        // Cleared so that a logged-out session leaves it empty, matching user; when logged in,
        // requestData sets it back to the mobile.
        m_listsUser.clear();
        requestData();
        requestMoneyData();
        _tableView->reloadData();
    }
}

// Makes one green button 56 pixels high at y 20, leaving 20 pixels below it inside the 96-pixel
// strip.
Button *ChongdianViewController::bigButton(const QString &title, const QString &name, int x, int width)
{
    auto *button = new Button(title, this);
    button->setObjectName(name);
    button->setTitleFont(Font::system(15));
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(ChargingPage::kGreen);
    button->setCornerRadius(4);
    button->setGeometry(x, 20, width, 56);
    return button;
}

void ChongdianViewController::viewDidLoad()
{
    setTitle(QStringLiteral("充电"));
    setBackgroundColor(ChargingPage::kBackground);

    const int W = Window::kWidth;
    // Three equal buttons and four gaps. For a width of 375, width is (375 - 48) / 3 = 109, which
    // gives x values of 12, 133 and 254; the last button ends at 363, leaving a 12-pixel margin.
    const int gap = 12, width = (W - 4 * gap) / 3;
    chongdian = bigButton(QStringLiteral("预购充电码"), QStringLiteral("chongdian"), gap, width);
    scanChargeButton = bigButton(QStringLiteral("扫码充电"), QStringLiteral("scanChargeButton"), 2 * gap + width, width);
    hasChongdianButton = bigButton(QStringLiteral("正在充电"), QStringLiteral("hasChongdian"), 3 * gap + 2 * width, width);
    // The third button is blue instead of green, and its handler only shows a toast.
    hasChongdianButton->setBackgroundColor(QColor(0x1C, 0x5D, 0x9F));
    connect(hasChongdianButton, &Button::clicked, this, &ChongdianViewController::HasChongdian);

    _tableView = new TableView(TableView::Style::Plain, this);
    _tableView->setObjectName(QStringLiteral("chongdianTable"));
    _tableView->setBackgroundColor(ChargingPage::kBackground);
    _tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The table fills the window height minus 64, minus 49 and minus the button strip.
    _tableView->setGeometry(0, kButtonsHeight, W, Window::kHeight - 64 - 49 - kButtonsHeight);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);

    // The first fetch records m_listsUser, so a following viewWillAppear with the same mobile does
    // not fetch again.
    requestData();
    requestMoneyData();
    connect(chongdian, &Button::clicked, this, &ChongdianViewController::Click);
    connect(scanChargeButton, &Button::clicked, this, &ChongdianViewController::scanClick);
}

void ChongdianViewController::requestData()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // When not logged in, nothing is fetched and m_listsUser keeps its value.
    if (!session->isLogin)
        return;
    m_listsUser = session->mobile;
    _httpRequest = _manager->queryCommonStationWithConsNo(
        session->consNo,
        [this](const QJsonObject &reply) {
            // Stations are added only when the result is 1. The table is reloaded either way, and
            // the error callback does nothing.
            if (Json::integer(reply.value(QLatin1String("result"))) == 1) {
                // Rows are appended, so callers clear _dataArray before fetching again, as
                // viewWillAppear does.
                for (const QJsonObject &station : Json::objects(reply.value(QLatin1String("data"))))
                    _dataArray << ChongdianModel::fromJson(station);
            }
            _tableView->reloadData();
        },
        [](const QString &) {});
}

void ChongdianViewController::requestMoneyData()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    if (!session->isLogin)
        return;
    // Same guard and user record as requestData; both calls set m_listsUser to the same mobile.
    m_listsUser = session->mobile;
    _httpRequest = _manager->querySpreChargeInfoWithMobile(
        session->mobile,
        [this](const QJsonObject &reply) {
            // Read whatever the result says.
            for (const QJsonObject &code : Json::objects(reply.value(QLatin1String("data"))))
                _moneyArray << ChongdianMoneyModel::fromJson(code);
            _tableView->reloadData();
        },
        [](const QString &) {});
}

int ChongdianViewController::numberOfSections(TableView *)
{
    // Section 0 holds recent stations and section 1 holds charge records.
    return 2;
}

int ChongdianViewController::numberOfRows(TableView *, int section)
{
    // A collapsed section reports no rows but keeps its header, so it can be opened again.
    if (section == 0)
        return _isshow ? int(_dataArray.size()) : 0;
    return _isdownShow ? int(_moneyArray.size()) : 0;
}

int ChongdianViewController::heightForHeader(TableView *, int)
{
    return ChongdianHeardView::kHeight;
}

int ChongdianViewController::heightForFooter(TableView *, int)
{
    return 0;
}

QWidget *ChongdianViewController::viewForHeader(TableView *, int section)
{
    // index tells heardButtonClickWithHeader which section's flag to toggle, and delegate routes
    // the tap back here.
    ChongdianHeardView *header = ChongdianHeardView::getInstanceWrite();
    // The arrow sits 30 pixels from the right edge of this controller's width.
    header->imageView->setGeometry(width() - 30, 15, 15, 8);
    header->imageView->setImageNamed(QStringLiteral("mine_btn_ic_arrowdown"));
    header->index = section;
    header->chooseButton->setTitle(section == 0 ? QStringLiteral("近期充电点") : QStringLiteral("充电记录查询"));
    header->delegate = this;
    return header;
}

int ChongdianViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    return indexPath.section == 0 ? ChongdianTableViewCell::kStationHeight : ChongdianTableViewCell::kRecordHeight;
}

TableViewCell *ChongdianViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const bool station = indexPath.section == 0;
    // The cast holds because each identifier only ever gets cells made with the matching Kind
    // below.
    auto *cell = static_cast<ChongdianTableViewCell *>(tableView->dequeueReusableCell(station ? kStationId : kRecordId));
    if (!cell) {
        cell = new ChongdianTableViewCell(station ? ChongdianTableViewCell::Kind::Station
                                                  : ChongdianTableViewCell::Kind::Record,
                                          station ? kStationId : kRecordId);
        // The route button is wired once, when the cell is made. The lambda reads the button's tag
        // at click time, so a reused cell reports its current row.
        if (station)
            connect(cell->xianlu, &Button::clicked, this, [this, cell] { btnClick(cell->xianlu); });
    }
    if (station) {
        cell->configModel(_dataArray.at(indexPath.row));
        // For example, row 2 gets the tag 6402, and actionSheetClicked subtracts kRouteTagBase to
        // get 2 back.
        cell->xianlu->setProperty("tag", indexPath.row + kRouteTagBase);
    } else {
        cell->configMoneyModel(_moneyArray.at(indexPath.row));
    }
    return cell;
}

void ChongdianViewController::heardButtonClickWithHeader(ChongdianHeardView *header)
{
    // Logged-out taps stop here, and neither section changes.
    if (!LoginGate::check(this))
        return;
    bool empty;
    if (header->index == 0) {
        _isshow = !_isshow;
        empty = _dataArray.isEmpty();
    } else {
        _isdownShow = !_isdownShow;
        empty = _moneyArray.isEmpty();
    }
    // The toast shows whenever the toggled section has no data, whether the tap opened it or
    // closed it.
    if (empty)
        ChargingPage::toast(QStringLiteral("未找到相关数据"));
    _tableView->reloadData();
}

void ChongdianViewController::btnClick(Button *sender)
{
    // The tag is kept in _count because the sheet answers later, through its callback.
    _count = sender->property("tag").toInt();
    MapChoiceSheet::show(this, [this](int index) { actionSheetClicked(index); });
}

void ChongdianViewController::actionSheetClicked(int buttonIndex)
{
    // An out-of-range row, or an empty list after a refetch, leaves Latitude, Longitude and
    // StakeAddr as they were from the previous choice.
    const int row = _count - kRouteTagBase;
    if (!_dataArray.isEmpty() && row >= 0 && row < _dataArray.size()) {
        const ChongdianModel &station = _dataArray.at(row);
        Latitude = station.latitude;
        Longitude = station.longitude;
        StakeAddr = station.stakeAddr;
    }
    const Coordinate end{Latitude.toDouble(), Longitude.toDouble()};
    // Only the in-app choice records start and end points; the start comes from the user's
    // position held by TqTools.
    if (buttonIndex == MapChoiceSheet::InApp) {
        TqTools *tools = TqTools::shanreQueltInstance();
        startNavPoint = Coordinate{tools->user_lat.toDouble(), tools->user_lon.toDouble()};
        endNavPoint = end;
    }
    // What follows a ready route belongs to the map screen, the navigation manager's delegate.
    MapChoiceSheet::choose(buttonIndex, end, StakeAddr);
}

void ChongdianViewController::Click()
{
    // The purchase page is pushed only once LoginGate passes.
    if (LoginGate::check(this))
        navigationController()->pushViewController(new ChargeingOrderViewController, true);
}

void ChongdianViewController::scanClick()
{
    if (!LoginGate::check(this))
        return;
    auto *qr = new ScanChargeViewController;
    // The tab keeps the page it made until the next scan; the navigation stack owns it while shown.
    _qr = qr;
    // Setting itself as delegate sends the scan page's QR errors here, where qrCodeError drops
    // them.
    qr->delegate = this;
    navigationController()->pushViewController(qr, true);
}

void ChongdianViewController::HasChongdian()
{
    // This toast is the button's only effect.
    ChargingPage::toast(QStringLiteral("建设中…"));
}

void ChongdianViewController::requestWithCodeString(const QString &code)
{
    // Sends the mobile together with the code. Both replies are ignored, and the operation
    // replaces _httpRequest.
    _httpRequest = _manager->quickMarkVerifyChargeWithConsNo(
        KvSimpleManager::sharedInstance()->mobile, code, [](const QJsonObject &) {}, [](const QString &) {});
}
