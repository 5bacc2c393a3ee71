/*
 * Declares the place-search page, which is the data source and delegate of its own table. Results
 * are held as four parallel lists indexed by row. m_isSearch separates a button or return-key
 * search from live searches while typing, and m_focused makes the field take the keyboard only on
 * the first appearance. The activity overlay is held through a QPointer, so it reads as null once
 * destroyed.
 */
#pragma once

#include "map/Coordinate.h"
#include "map/MapPOI.h"
#include "map/PlaceSearchRequest.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class ActivityView;
class PlaceSearch;
class TableView;
class TextField;

// Place search by name; the chosen place goes back to the map through the shared state.
class SearchViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit SearchViewController(QWidget *parent = nullptr);
    ~SearchViewController() override;

    TextField *searchField() const { return m_searchField; }
    TableView *searchTable() const { return m_searchTable; }
    QStringList searchNameArray() const { return m_searchNameArray; }
    bool isSearching() const { return m_isSearch; }

    // The "搜索" button and the return key.
    void searchClick();

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setNavigationBar();
    TableView *tableView();
    void textDidChange(const QString &text);
    void onPlaceSearchDone(const QList<MapPOI> &pois);
    void onPlaceSearchFailed();
    void removeActivity();

    PlaceSearch *m_search = nullptr;
    PlaceSearchRequest m_request;
    // These four lists are filled and cleared together and always have the same length.
    QStringList m_searchNameArray;
    QList<Coordinate> m_searchGeoPointArray;
    QStringList m_searchAddressArray;
    QStringList m_searchCityAreaArray;
    TextField *m_searchField = nullptr;
    TableView *m_searchTable = nullptr;
    bool m_isSearch = false;
    bool m_focused = false;
    QPointer<ActivityView> m_activity;
};
