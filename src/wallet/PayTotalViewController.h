/*
 * Declares the settings list, which serves as its own table data source and delegate. m_titles and
 * m_images are indexed by section, so each needs an entry for every section numberOfSections
 * reports.
 */
#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

class TableView;

// The pay-password settings: reset it, or set one.
class PayTotalViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit PayTotalViewController(QWidget *parent = nullptr);

    TableView *tableView = nullptr;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Titles: reset the pay password, then set the pay password.
    const QStringList m_titles { QStringLiteral("重置支付密码"), QStringLiteral("设置支付密码") };
    const QStringList m_images { QStringLiteral("reset"), QStringLiteral("set") };
};
