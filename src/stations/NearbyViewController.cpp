/*
 * Runs the nearby-stations screen: a two-choice radius bar over a grouped table with one section
 * per station. query fetches stations around lat/lon for a radius and keeps each model with a
 * measured row height; when none come back, it shows an alert. The radius buttons re-run it with 5
 * or 10. Tapping a card opens the station's details with this screen's navigation objects; its
 * route button opens a map choice sheet and, for button 1, keeps the route's end points.
 */
#include "stations/NearbyViewController.h"

#include "app/HttpObject.h"
#include "app/TqHttpRequest.h"
#include "app/TqTools.h"
#include "foundation/Json.h"
#include "stations/MapChoiceSheet.h"
#include "stations/NearbyCell.h"
#include "stations/ReplyResult.h"
#include "stations/StationDetailsViewController.h"
#include "stations/StationLabels.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>

namespace {
const QColor kSelectedTitle(0x00, 0x7A, 0xFF);
}

NearbyViewController::NearbyViewController(QWidget *parent)
    : ViewController(parent)
{
}

void NearbyViewController::viewDidLoad()
{
    TqTools::shanreQueltInstance()->NavgationBackImage(this);
    m_dataArr.clear();
    // Built here before the first query so the reply's reload has a table; later calls only return
    // it.
    tableView();
    initData();
}

TableView *NearbyViewController::tableView()
{
    if (m_nearTableView)
        return m_nearTableView;
    const int W = Window::kWidth;
    auto *bar = new View(QRect(0, 0, W, 50), this);
    auto *caption = new QLabel(QStringLiteral("查找范围"), bar);
    caption->setGeometry(10, 10, 80, 30);
    caption->setFont(Font::system(14));
    // Two radius buttons, tagged 100 and 101 and titled from m_titleDataArray, which must hold at
    // least two entries; the first starts selected.
    for (int i = 0; i < 2; ++i) {
        auto *button = new Button(bar);
        button->setObjectName(QStringLiteral("radius%1").arg(100 + i));
        button->setProperty("tag", 100 + i);
        button->setGeometry(i == 0 ? 95 : 195, 10, 60, 30);
        button->setTitle(m_titleDataArray.at(i));
        button->setTitleFont(Font::system(14));
        button->setTitleColor(Qt::black);
        button->setImage(QStringLiteral("danxuan_033"));
        button->setImage(QStringLiteral("danxuan_053"), Button::State::Selected);
        connect(button, &QAbstractButton::clicked, this, [this, button] { radiusButton(button); });
        if (i == 0) {
            button->setSelected(true);
            button->setTitleColor(kSelectedTitle, Button::State::Selected);
            m_selectButton = button;
        }
    }

    m_nearTableView = new TableView(TableView::Style::Grouped, this);
    m_nearTableView->setObjectName(QStringLiteral("nearTableView"));
    m_nearTableView->setGeometry(0, 50, W, Window::kHeight - 163);
    m_nearTableView->setDelegate(this);
    m_nearTableView->setDataSource(this);
    auto *header = new QWidget;
    header->setFixedHeight(7);
    m_nearTableView->setTableHeaderView(header);
    auto *footer = new QWidget;
    footer->setFixedHeight(1);
    m_nearTableView->setTableFooterView(footer);
    m_nearTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_nearTableView->setBackgroundColor(QColor(0xEB, 0xEB, 0xF1));
    m_nearTableView->show();
    return m_nearTableView;
}

void NearbyViewController::initData()
{
    query(QStringLiteral("5"));
}

void NearbyViewController::query(const QString &radius)
{
    const auto params = HttpObject::getStakeListWithLatitude(lat, lon, radius, QStringLiteral("1"),
                                                             QStringLiteral("50"), measureModel);
    // Any radius other than "10" gets the 5 km message.
    const QString alert = radius == QLatin1String("10") ? QStringLiteral("附近10公里没有充电服务点")
                                                        : QStringLiteral("附近5公里没有充电服务点");
    TqHttpRequest::getURLWithParams(
        params, this,
        [this, alert](HttpOperation *, const QJsonObject &reply) {
            if (resultIsTextOne(reply)) {
                // Both lists are cleared and refilled together, so station i and its height stay
                // at the same index.
                m_dataArr.clear();
                m_rowHeights.clear();
                const QList<QJsonObject> data = Json::objects(reply.value(QStringLiteral("data")));
                m_dataArr.reserve(data.size());
                m_rowHeights.reserve(data.size());
                for (const QJsonObject &item : data) {
                    m_dataArr << MapDataModel::initMapDataWithDictionary(item);
                    m_rowHeights << rowHeightFor(m_dataArr.last().stakeAddr);
                }
                // A successful but empty reply raises the same alert as a refused one. The table
                // reloads either way; a refused reply leaves the previous stations in place.
                if (m_dataArr.isEmpty())
                    TqTools::shanreQueltInstance()->showAlertViewTitle(alert);
            } else {
                TqTools::shanreQueltInstance()->showAlertViewTitle(alert);
            }
            tableView()->reloadData();
        },
        [](HttpOperation *, const HttpError &) {});
}

void NearbyViewController::radiusButton(Button *button)
{
    if (m_selectButton)
        m_selectButton->setSelected(false);
    button->setSelected(true);
    m_selectButton = button;
    button->setTitleColor(kSelectedTitle, Button::State::Selected);
    // Tag 101 asks for 10 km; tag 100 goes back to the default 5 km through initData.
    if (button->property("tag").toInt() == 101)
        query(QStringLiteral("10"));
    else if (button->property("tag").toInt() == 100)
        initData();
}

QString NearbyViewController::distanceTo(const MapDataModel &station) const
{
    return TqTools::shanreQueltInstance()->getKilometersWithOneLat(lat, lon, station.latitude, station.longitude);
}

int NearbyViewController::numberOfSections(TableView *)
{
    // One section per station with exactly one row each, so the station index is the section, not
    // the row.
    return int(m_dataArr.size());
}

int NearbyViewController::numberOfRows(TableView *, int)
{
    return 1;
}

int NearbyViewController::rowHeightFor(const QString &address) const
{
    // The same measuring as NearbyCell::layoutSubviews, but over the window width; a 19-high
    // address gives 157.
    return int(TqTools::shanreQueltInstance()->TheAdaptive(address, 14, Window::kWidth - 75)) + 138;
}

int NearbyViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    // Measured once when the stations arrive, not on every reload.
    return m_rowHeights.value(indexPath.section, 138);
}

int NearbyViewController::heightForHeader(TableView *, int)
{
    return 7;
}

int NearbyViewController::heightForFooter(TableView *, int)
{
    return 7;
}

TableViewCell *NearbyViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("NearbyCell");
    auto *cell = static_cast<NearbyCell *>(tableView->dequeueReusableCell(identifier));
    if (!cell)
        cell = new NearbyCell(identifier);
    const int section = indexPath.section;
    const MapDataModel station = m_dataArr.value(section);
    cell->cellWithNearbyData(station, lat, lon);
    // Reassigned on every call, so a reused cell's route button points at the section it now
    // shows.
    cell->startClick = [this, section](Button *button) {
        const MapDataModel chosen = m_dataArr.value(section);
        button->setProperty("tag", 1500 + section);
        // m_count and the current coordinates stay set after the sheet closes, and actionSheet
        // reads the coordinates back.
        m_count = 1500 + section;
        m_currentLat = chosen.latitude.toDouble();
        m_currentLon = chosen.longitude.toDouble();
        MapChoiceSheet::show(this, Coordinate{m_currentLat, m_currentLon}, chosen.stakeName,
                             [this](int index) { actionSheet(index); });
    };
    return cell;
}

void NearbyViewController::actionSheet(int buttonIndex)
{
    // The sheet itself makes the hand-off; the page keeps the route's end points as every route-asking screen does.
    if (buttonIndex != 1)
        return;
    TqTools *tools = TqTools::shanreQueltInstance();
    startNavPoint = Coordinate{tools->user_lat.toDouble(), tools->user_lon.toDouble()};
    endNavPoint = Coordinate{m_currentLat, m_currentLon};
}

void NearbyViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, false);
    // Taps outside the list do nothing.
    if (indexPath.section < 0 || indexPath.section >= m_dataArr.size())
        return;
    const MapDataModel station = m_dataArr.at(indexPath.section);
    auto *details = new StationDetailsViewController;
    details->setTitle(station.stakeName);
    details->stakeName = station.stakeName;
    details->model = station;
    details->kilometes = distanceTo(station);
    // Copies this screen's NaviObjects part (the manager, its navigation screen and the end
    // points) into the details screen.
    static_cast<NaviObjects &>(*details) = *this;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(details, true);
}
