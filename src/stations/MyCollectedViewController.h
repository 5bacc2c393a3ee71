/*
 * Declares the favourites screen, which serves as its own table data source and delegate. Its
 * public methods are the screen's actions: chakanshoucang loads, ClickSearchBtn searches again,
 * CollecDele and alertView delete all, and btnClick and actionSheet plan a route. The capitalised
 * getters expose the list, the id string, the search field and the table. Removal requests go
 * through cancel, which hands them to m_removal.
 */
#pragma once

#include "app/RequestInFlight.h"
#include "foundation/Scheduler.h"
#include "map/Coordinate.h"
#include "map/NaviManager.h"
#include "map/NaviViewController.h"
#include "stations/CollectModel.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class HttpOperation;
class TableView;
class TextField;

// The logged-in user's favourite stations: search, swipe to delete, delete all and a route to each.
class MyCollectedViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit MyCollectedViewController(QWidget *parent = nullptr);

    void chakanshoucang();
    void ClickSearchBtn();
    void CollecDele();
    void alertView(int tag, int buttonIndex);
    void starButtonClicked();
    void btnClick(int tag);
    void actionSheet(int buttonIndex);
    void Collecback();

    QList<CollectModel> CollectArray() const { return m_collectArray; }
    QString CollectionId() const { return m_collectionId; }
    TextField *Search() const { return m_search; }
    TableView *tabbleview() const { return m_table; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    bool canEditRow(TableView *tableView, const IndexPath &indexPath) override;
    void commitDelete(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildLayout();
    HttpOperation *queryFavourites(std::function<void(const QJsonObject &reply)> done);
    // Sends nothing while a removal is out.
    void cancel(const QString &idList, std::function<void(const QJsonObject &reply)> done,
                std::function<void()> failed = {});

    QList<CollectModel> m_collectArray;
    // Ids of the favourites from the last load, as the reply gave them; delete-all sends them
    // whole.
    QString m_collectionId;
    // The route-button tag (5000 + row) of the last tapped row.
    int m_count = 0;
    QString m_latitude, m_longitude, m_stakeAddr;
    // QPointer, so a destroyed manager or navigation screen reads as null instead of dangling.
    QPointer<NaviManager> m_naviManager;
    QPointer<NaviViewController> m_naviViewController;
    Coordinate m_startNavPoint, m_endNavPoint;
    TextField *m_search = nullptr;
    Button *m_clickSearch = nullptr;
    TableView *m_table = nullptr;
    // The pending debounce timer of starButtonClicked, 0 when none is pending.
    Scheduler::TimerId m_starPending = 0;
    RequestInFlight m_removal;
};
