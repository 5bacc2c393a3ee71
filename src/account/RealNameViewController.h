/*
 * Declares the real-name menu page, which is both data source and delegate for its own table. Its
 * two lists of section rows hold the titles and the icon names, and the table is held through a
 * QPointer.
 */
#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class TableView;

// "实名制认证", the real-name menu: setting the verification and resetting it, one section each.
class RealNameViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit RealNameViewController(QWidget *parent = nullptr);

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // One QStringList per section. _picArray must match it item for item.
    QList<QStringList> _dataArray;
    QList<QStringList> _picArray;
    QPointer<TableView> _tableView;
};
