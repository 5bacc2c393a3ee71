/*
 * Declares the scan record list, which serves as its own table data source and delegate;
 * subclasses narrow it by overriding keeps, and every record that passes gets one section.
 */
#pragma once

#include "ui/TableView.h"
#include "charging/ScanAllList.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>

class HttpOperation;
class KvRequestManager;
class ProgressHud;

// The "全部" list of the scan records; the other three lists are this page with a filter.
class ScanAllListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit ScanAllListViewController(QWidget *parent = nullptr);
    ~ScanAllListViewController() override;

    // Needs viewDidLoad to have run, since it uses the request manager made there.
    void createData();
    QList<ScanAllList> dataArray() const { return m_dataArray; }
    // Replaces the records without reloading the table.
    void setDataArray(const QList<ScanAllList> &records) { m_dataArray = records; }
    TableView *tableView() const { return _tableView; }

    // TableViewDataSource
    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    // Which records this list keeps.
    virtual bool keeps(const ScanAllList &record) const;

private:
    void reply(const QJsonObject &reply);
    void hideHud();

    // Made in viewDidLoad with the page as parent; null before that.
    KvRequestManager *_manager = nullptr;
    QList<ScanAllList> m_dataArray;
    QPointer<TableView> _tableView;
    QPointer<HttpOperation> _httpRequest;
    // Guarded, so hiding the HUD does nothing once it has been destroyed.
    QPointer<ProgressHud> m_hud;
};
