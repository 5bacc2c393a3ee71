/*
 * Runs the place-search page. A text field in the navigation bar sends each edit to PlaceSearch as
 * a live search, while the search button or return key sends a deliberate one under an activity
 * overlay. Results fill four parallel lists (name, location, address, and city plus district) that
 * the table reads by row. m_isSearch marks a deliberate search, so only those report empty or
 * failed results. Choosing a row with positive coordinates writes the place into TqTools' shared
 * fields and pops back to the previous page.
 */
#include "stations/SearchViewController.h"

#include "app/PmMessageView.h"
#include "app/TqTools.h"
#include "map/PlaceSearch.h"
#include "net/Reachability.h"
#include "ui/ActivityView.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <QLabel>

SearchViewController::SearchViewController(QWidget *parent)
    : ViewController(parent)
{
}

SearchViewController::~SearchViewController()
{
    // Removes any overlay still showing, since it sits on the window rather than on this page.
    removeActivity();
}

void SearchViewController::viewDidLoad()
{
    m_isSearch = false;
    setNavigationBar();
    // searchType and requireExtension are set once here and reused by every search from this page,
    // which changes only the keywords.
    m_search = PlaceSearch::create(this);
    m_request.searchType = 2;
    m_request.requireExtension = true;
    connect(m_search, &PlaceSearch::searchDone, this,
            [this](const PlaceSearchRequest &, const QList<MapPOI> &pois) { onPlaceSearchDone(pois); });
    connect(m_search, &PlaceSearch::searchFailed, this, [this] { onPlaceSearchFailed(); });
    // textEdited fires only for user edits, so setting the text from code starts no search.
    connect(m_searchField, &QLineEdit::textEdited, this, &SearchViewController::textDidChange);
    // Called for its side effect of building and showing the table.
    tableView();
}

void SearchViewController::setNavigationBar()
{
    TqTools *tools = TqTools::shanreQueltInstance();
    tools->NavgationBackImage(this);
    tools->NavigationCustomRight(this, QStringLiteral("搜索"), QString(), [this] { searchClick(); });

    const int w = Window::kWidth - 100;
    auto *titleView = new QWidget;
    titleView->setObjectName(QStringLiteral("searchTitleView"));
    titleView->setAttribute(Qt::WA_StyledBackground, true);
    titleView->setStyleSheet(
        QStringLiteral("#searchTitleView { background: transparent; border: 0.5px solid #E0E0E0; border-radius: 5px; }"));
    titleView->setFixedSize(w, 30);
    auto *icon = new ImageView(QStringLiteral("My_searchImage"), titleView);
    icon->setGeometry(5, 7, 15, 15);
    m_searchField = new TextField(titleView);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setGeometry(25, 5, w - 40, 20);
    m_searchField->setFrame(false);
    m_searchField->setStyleSheet(QStringLiteral("background: transparent;"));
    m_searchField->setTextColor(Qt::white);
    m_searchField->setPlaceholder(QStringLiteral("请输入城市名、地名搜索"));
    m_searchField->setPlaceholderColor(Qt::white);
    m_searchField->setFont(Font::system(14));
    // With empty text the return key does nothing; otherwise it searches just like the button.
    m_searchField->shouldReturn = [this] {
        if (m_searchField->text().isEmpty())
            return false;
        searchClick();
        return true;
    };
    navigationItem()->setTitleView(titleView);
}

void SearchViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The field is in the bar only once the page is on screen; it takes the keyboard on the first showing.
    if (!m_focused) {
        m_focused = true;
        m_searchField->becomeFirstResponder();
    }
}

TableView *SearchViewController::tableView()
{
    if (!m_searchTable) {
        m_searchTable = new TableView(TableView::Style::Plain, this);
        m_searchTable->setObjectName(QStringLiteral("searchTable"));
        // Fills the window below a 64-pixel top bar.
        m_searchTable->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
        m_searchTable->setDelegate(this);
        m_searchTable->setDataSource(this);
        m_searchTable->setTableFooterView(new QWidget);
        m_searchTable->show();
    }
    return m_searchTable;
}

void SearchViewController::textDidChange(const QString &text)
{
    // Each non-empty edit starts a live search. The lists are replaced only when results arrive.
    if (!text.isEmpty()) {
        m_request.keywords = text;
        m_search->search(m_request);
        return;
    }
    // Clearing the field empties the table at once, without a search.
    m_searchNameArray.clear();
    m_searchGeoPointArray.clear();
    m_searchAddressArray.clear();
    m_searchCityAreaArray.clear();
    tableView()->reloadData();
}

void SearchViewController::searchClick()
{
    const QString text = m_searchField->text();
    if (text.isEmpty())
        return;
    m_searchField->resignFirstResponder();
    // When offline, an alert is shown but the overlay and search still go ahead.
    if (!Reachability::shared()->isReachable())
        TqTools::shanreQueltInstance()->showAlertViewTitle(
            QStringLiteral("该功能需要连接网络才能使用，请检查您的网络连接状态"));
    if (Window *window = Window::instance())
        m_activity = ActivityView::showOn(window);
    // Set before the search so the result handlers know to report an empty or failed outcome.
    m_isSearch = true;
    m_request.keywords = text;
    m_search->search(m_request);
}

void SearchViewController::removeActivity()
{
    // The QPointer reads null if the overlay was already destroyed, so the check also covers that
    // case.
    if (m_activity)
        m_activity->removeAnimated();
    m_activity = nullptr;
}

void SearchViewController::onPlaceSearchDone(const QList<MapPOI> &pois)
{
    removeActivity();
    // Non-empty results replace all four lists together, so they keep the same length and match
    // row for row.
    if (!pois.isEmpty()) {
        m_searchNameArray.clear();
        m_searchGeoPointArray.clear();
        m_searchAddressArray.clear();
        m_searchCityAreaArray.clear();
        for (const MapPOI &poi : pois) {
            m_searchNameArray << poi.name;
            m_searchGeoPointArray << poi.location;
            m_searchAddressArray << poi.address;
            // City and district are joined with no separator.
            m_searchCityAreaArray << poi.city + poi.district;
        }
        tableView()->reloadData();
        m_isSearch = false;
        return;
    }
    // Empty results leave the previous rows in place, and only a deliberate search raises an
    // alert.
    if (m_isSearch)
        TqTools::shanreQueltInstance()->showAlertViewTitle(QStringLiteral("没有您需要搜索的地点"));
    m_isSearch = false;
    tableView()->reloadData();
}

void SearchViewController::onPlaceSearchFailed()
{
    // The activity view covers the whole app: it never outlives the search. A failed live search stays silent.
    removeActivity();
    if (m_isSearch)
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("连接已断开，请检查手机网络"), true);
    m_isSearch = false;
}

int SearchViewController::numberOfRows(TableView *, int)
{
    return int(m_searchNameArray.size());
}

TableViewCell *SearchViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Subtitle, identifier);
        cell->detailTextLabel()->setStyleSheet(QStringLiteral("color: gray;"));
    }
    // value() gives an empty string for a row past the end of the list.
    cell->textLabel()->setText(m_searchNameArray.value(indexPath.row));
    cell->detailTextLabel()->setText(m_searchAddressArray.value(indexPath.row));
    return cell;
}

void SearchViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const int row = indexPath.row;
    // Guards the row before the lists are read with at().
    if (row < 0 || row >= m_searchGeoPointArray.size())
        return;
    const Coordinate place = m_searchGeoPointArray.at(row);
    // Only places whose latitude and longitude are both above zero are taken; any other place
    // leaves the page open.
    if (!(place.latitude > 0 && place.longitude > 0))
        return;
    m_searchField->resignFirstResponder();
    TqTools *tools = TqTools::shanreQueltInstance();
    tools->isSearch = true;
    // Coordinates are stored as "%f" text with six decimals, for example 31.230416.
    tools->search_selectLat = QString::asprintf("%f", place.latitude);
    tools->search_selectLon = QString::asprintf("%f", place.longitude);
    tools->search_selectName = m_searchNameArray.at(row);
    tools->search_selectCityArea = m_searchCityAreaArray.at(row);
    // The shared fields are set whether or not a navigation controller is there to pop.
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
