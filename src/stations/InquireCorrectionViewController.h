/*
 * Declares the correction-records screen: a view controller that serves as its own table's data
 * source and delegate. Its accessors return the loaded records, the table and the empty view,
 * which tests or callers can inspect after createRequestData.
 */
#pragma once

#include "stations/InquireCorrectModel.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>

class KvRequestManager;
class TableView;
class View;

// "纠错信息": the error reports the user has sent, one card each.
class InquireCorrectionViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit InquireCorrectionViewController(QWidget *parent = nullptr);

    void createRequestData();
    // Returns the list by value.
    QList<InquireCorrectModel> dataArray() const { return m_dataArray; }
    TableView *tableView() const { return m_tabelView; }
    View *emptyView() const { return m_emptyView; }

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    void showEmptyView();

    // Made in viewDidLoad with this controller as parent; null until then.
    KvRequestManager *m_manager = nullptr;
    QList<InquireCorrectModel> m_dataArray;
    TableView *m_tabelView = nullptr;
    // Guarded, so it reads null once the view is destroyed and showEmptyView builds another.
    QPointer<View> m_emptyView;
};
