/*
 * Declares the nearby-stations page, which is the data source and delegate of its own table view
 * and also mixes in NaviObjects. The creator fills lat, lon and measureModel before pushing it.
 * The query, distance text and row-height helpers are private, while the station list, table and
 * selected button are read back through const accessors.
 */
#pragma once

#include "stations/MapDataModel.h"
#include "stations/NaviObjects.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class Button;
class TableView;

// The stations within 5 or 10 km of a centre, one card each, in the backend's order.
class NearbyViewController : public ViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public NaviObjects {
    Q_OBJECT
public:
    explicit NearbyViewController(QWidget *parent = nullptr);

    // Set by the creator before the push.
    QString lat, lon, measureModel;

    void initData();
    void radiusButton(Button *button);
    TableView *tableView();
    void actionSheet(int buttonIndex);

    // Returns by value, so callers get a copy of the list as it is now rather than a live view of
    // it.
    QList<MapDataModel> dataArr() const { return m_dataArr; }
    TableView *nearTableView() const { return m_nearTableView; }
    Button *selectButton() const { return m_selectButton; }

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void query(const QString &radius);
    QString distanceTo(const MapDataModel &station) const;
    int rowHeightFor(const QString &address) const;

    QList<MapDataModel> m_dataArr;
    QList<int> m_rowHeights;
    Button *m_selectButton = nullptr;
    int m_count = 0;
    double m_currentLat = 0, m_currentLon = 0;
    TableView *m_nearTableView = nullptr;
    // Index 0 is the 5 km title and index 1 the 10 km one, each with two leading spaces.
    const QStringList m_titleDataArray{QStringLiteral("  5km"), QStringLiteral("  10km")};
};
