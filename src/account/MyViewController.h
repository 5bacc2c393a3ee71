/*
 * Declares the older mine page: a grouped table it serves itself, a 200-pixel header, and row
 * titles in the public _dataArray. mainTableView creates the table on its first call and returns
 * it afterwards; until then the QPointer member is null.
 */
#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class TableView;

// An older mine page: a header with a round head image and sample figures over seven rows; taps only deselect.
class MyViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit MyViewController(QWidget *parent = nullptr);

    static constexpr int kHeaderHeight = 200;

    TableView *mainTableView();

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    QStringList _dataArray;

protected:
    void viewDidLoad() override;

private:
    void loginClick();

    QPointer<TableView> _mainTableView;
};
