/*
 * Declares the settings page as its own table's data source and delegate, so the table calls back
 * into the five overrides below for counts, cells, header heights and taps.
 */
#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class TableView;

// "设置": the login-password change, the pay-password settings and the messages settings (under construction).
class SetViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit SetViewController(QWidget *parent = nullptr);

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void createNavItem();

    QPointer<TableView> _tableView;
    // _dataArray and _picArray share the [section][row] layout; a title and its icon name sit at
    // the same index.
    QList<QStringList> _dataArray;
    QList<QStringList> _picArray;
};
