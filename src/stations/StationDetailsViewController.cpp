/*
 * Runs the station page. It builds the table with the station header, loads the station's piles
 * into one row each, and answers the header's delegate calls. viewDidLoad builds the table, and
 * with it the header, before it queries the piles, so the reply's reloadData has a table to
 * refresh. model, stakeName and kilometes must be set by then, since both the header and the query
 * read them.
 */
#include "stations/StationDetailsViewController.h"

#include "account/LoginGate.h"
#include "app/HttpObject.h"
#include "app/KvSimpleManager.h"
#include "app/TqHttpRequest.h"
#include "app/TqTools.h"
#include "foundation/Json.h"
#include "services/ShareService.h"
#include "stations/CorrectionViewController.h"
#include "stations/MapChoiceSheet.h"
#include "stations/ReplyResult.h"
#include "stations/StationDetailsCell.h"
#include "stations/StationDetailsTitleView.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>

StationDetailsViewController::StationDetailsViewController(QWidget *parent)
    : ViewController(parent)
{
    // The tab bar hides while the page is shown.
    setHidesBottomBarWhenPushed(true);
}

// Clearing first means a repeated load replaces the rows instead of appending duplicates.
void StationDetailsViewController::viewDidLoad()
{
    TqTools::shanreQueltInstance()->NavgationBackImage(this);
    m_dataArray.clear();
    tableView();
    initStationDetailsData();
}

// The header computes the same h from the same address and width, so h + 182 covers its last row.
// The fixed height keeps the table from resizing it. The delegate is set before the texts are
// filled, and kilometes must already be set.
StationDetailsTitleView *StationDetailsViewController::makeHeaderView()
{
    const int W = Window::kWidth;
    const int h = int(TqTools::shanreQueltInstance()->TheAdaptive(QStringLiteral("地址: ") + model.stakeAddr, 14, W));
    auto *header = new StationDetailsTitleView(QRect(0, 0, W, h + 182), model);
    header->setFixedHeight(h + 182);
    header->delegate = this;
    header->stationDetailsTitleWithKilometes(kilometes);
    return header;
}

// Built once and returned on every later call. It is 64 points shorter than the window.
TableView *StationDetailsViewController::tableView()
{
    if (m_stationTableView)
        return m_stationTableView;
    m_stationTableView = new TableView(TableView::Style::Plain, this);
    m_stationTableView->setObjectName(QStringLiteral("stationTableView"));
    m_stationTableView->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
    m_stationTableView->setDelegate(this);
    m_stationTableView->setDataSource(this);
    m_header = makeHeaderView();
    // On the header, so it scrolls with it.
    m_shareButton = new Button(m_header);
    m_shareButton->setObjectName(QStringLiteral("shareButton"));
    // At y 71 it sits below the star (y 30 to 60) on the header's right side.
    m_shareButton->setGeometry(Window::kWidth - 50, 71, 28, 28);
    m_shareButton->setImage(QStringLiteral("list_item_ic_share"));
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { buttonClick(); });
    m_stationTableView->setTableHeaderView(m_header);
    auto *footer = new QWidget;
    footer->setFixedHeight(1);
    m_stationTableView->setTableFooterView(footer);
    m_stationTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_stationTableView->setRowHeight(90);
    m_stationTableView->show();
    return m_stationTableView;
}

void StationDetailsViewController::initStationDetailsData()
{
    const auto params = HttpObject::getQueryByStationNameWithStakeName(stakeName, model.isGs, QStringLiteral(""));
    TqHttpRequest::getURLWithParams(
        params, this,
        [this](HttpOperation *, const QJsonObject &reply) {
            // A refused query shows the backend's message and adds no rows; an HTTP failure shows
            // nothing.
            if (!resultIsTextOne(reply)) {
                TqTools::shanreQueltInstance()->showAlertViewTitle(Json::text(reply.value(QStringLiteral("message"))));
                return;
            }
            // Appended in reply order, so row n shows the nth pile.
            for (const QJsonObject &item : Json::objects(reply.value(QStringLiteral("data"))))
                m_dataArray << StationDetailsModel::initStationDetailsDataWithDictionary(item);
            tableView()->reloadData();
        },
        [](HttpOperation *, const HttpError &) {});
}

int StationDetailsViewController::numberOfRows(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *StationDetailsViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    // The cast assumes every cell dequeued under "Cell" is a StationDetailsCell. New cells are
    // made only when none is free.
    auto *cell = static_cast<StationDetailsCell *>(tableView->dequeueReusableCell(identifier));
    if (!cell)
        cell = new StationDetailsCell(identifier);
    // QList::value gives a default model for a row out of range, so such a row shows empty texts.
    cell->cellWithModelData(m_dataArray.value(indexPath.row));
    return cell;
}

void StationDetailsViewController::buttonClick()
{
    // Sharing needs a login; when the gate refuses, nothing is shared.
    if (!LoginGate::check(this))
        return;
    ShareContent content;
    // The arguments fill in the address, then the AC pile count, the DC pile count and the
    // promotion link.
    content.text = QStringLiteral("%1 交流慢充桩数量%2 直流快充桩数量%3 %4")
                       .arg(model.stakeAddr, model.alternatingPile, model.directPile,
                            KvSimpleManager::sharedInstance()->appPopularizeUrl);
    // Whatever happens in the sheet leaves the page as it is.
    ShareService::shared()->showShareActionSheet(this, content, [](ShareService::State, ShareService::Platform,
                                                                   const QString &) {});
}

void StationDetailsViewController::stationDetailsTitleViewStartClick()
{
    MapChoiceSheet::show(this, Coordinate{model.latitude.toDouble(), model.longitude.toDouble()}, model.stakeName,
                         [this](int index) { actionSheet(index); });
}

void StationDetailsViewController::actionSheet(int buttonIndex)
{
    // Only choice 1 sets points; every other choice leaves them as they were. A coordinate text
    // that is not a number reads as 0.
    if (buttonIndex != 1)
        return;
    TqTools *tools = TqTools::shanreQueltInstance();
    startNavPoint = Coordinate{tools->user_lat.toDouble(), tools->user_lon.toDouble()};
    endNavPoint = Coordinate{model.latitude.toDouble(), model.longitude.toDouble()};
}

// The correction page gets the header's facts. It is pushed only when the page has a navigation
// controller.
void StationDetailsViewController::stationDetailsTitleViewCorrectionButton()
{
    auto *correction = new CorrectionViewController;
    correction->stakeName = stakeName;
    correction->alternatingNum = model.alternatingPile;
    correction->directNum = model.directPile;
    correction->parkingPlace = model.parkingPlace;
    correction->parkingFee = model.feesStandard;
    correction->openTime = model.openingHour;
    correction->stakePointAddr = model.stakeAddr;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(correction, true);
}

// Both logged-out presses, error report and star, go to the same login gate.
void StationDetailsViewController::stationDetailsTitleViewCorrectionButtonpush()
{
    LoginGate::check(this, false);
}

void StationDetailsViewController::stationDetailsTitleViewCorrectionCollection()
{
    LoginGate::check(this, false);
}
