/*
 * Declares the station page controller, which is the table's data source and delegate, the
 * header's delegate, and the holder of the navigation start and end points. Callers fill model,
 * stakeName and kilometes and then push it. Rows come only from m_dataArray, and only the pile
 * query fills it.
 */
#pragma once

#include "stations/MapDataModel.h"
#include "stations/NaviObjects.h"
#include "stations/StationDetailsModel.h"
#include "stations/StationDetailsTitleViewDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class StationDetailsTitleView;
class TableView;

// One station: its facts in the header, one row per pile, the star, route, error report and sharing.
class StationDetailsViewController : public ViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate,
                                     public StationDetailsTitleViewDelegate,
                                     public NaviObjects {
    Q_OBJECT
public:
    explicit StationDetailsViewController(QWidget *parent = nullptr);

    // Set by the creator before the push.
    MapDataModel model;
    QString stakeName, kilometes, measureModel;

    void initStationDetailsData();
    // Creates the table and header on its first call.
    TableView *tableView();
    StationDetailsTitleView *headerView() const { return m_header; }
    Button *shareButton() const { return m_shareButton; }
    // Returns a copy of the rows.
    QList<StationDetailsModel> dataArray() const { return m_dataArray; }
    // The share button.
    void buttonClick();
    void actionSheet(int buttonIndex);

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

    void stationDetailsTitleViewStartClick() override;
    void stationDetailsTitleViewCorrectionButton() override;
    void stationDetailsTitleViewCorrectionButtonpush() override;
    void stationDetailsTitleViewCorrectionCollection() override;

protected:
    void viewDidLoad() override;

private:
    StationDetailsTitleView *makeHeaderView();

    // All three stay null until tableView first runs, and are then made together.
    TableView *m_stationTableView = nullptr;
    StationDetailsTitleView *m_header = nullptr;
    Button *m_shareButton = nullptr;
    QList<StationDetailsModel> m_dataArray;
};
