/*
 * Declares the page that lists the backend's frequently asked questions in an expandable table,
 * acting as that table's data source. The three public lists hold the question titles, the answer
 * texts and qreal sizes that the data-source methods read. A request manager, a guarded table
 * pointer and a guarded delegate of NewConcerningViewController type are kept, the delegate set
 * through setDelegate.
 */
#pragma once

#include "ui/ExpandableTableViewDataSource.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class ExpandableTableView;
class KvRequestManager;
class NewConcerningViewController;

// "常见问题" from the backend: one row per question whose sub-row shows the answer.
class QuestionViewController : public ViewController, public ExpandableTableViewDataSource {
    Q_OBJECT
public:
    explicit QuestionViewController(QWidget *parent = nullptr);

    void setDelegate(NewConcerningViewController *delegate);

    int numberOfSections(ExpandableTableView *tableView) override;
    int numberOfRows(ExpandableTableView *tableView, int section) override;
    TableViewCell *cellForRow(ExpandableTableView *tableView, const IndexPath &indexPath) override;
    int numberOfSubRows(ExpandableTableView *tableView, const IndexPath &indexPath) override;
    TableViewCell *cellForSubRow(ExpandableTableView *tableView, const IndexPath &indexPath, int subRow) override;
    int heightForRow(ExpandableTableView *tableView, const IndexPath &indexPath) override;
    int heightForSubRow(ExpandableTableView *tableView, const IndexPath &indexPath, int subRow) override;

    QStringList dataArray;
    QStringList dataDetailArray;
    QList<qreal> sizeArray;

protected:
    void viewDidLoad() override;

private:
    // Starts null; nothing in this header creates it.
    KvRequestManager *_manager = nullptr;
    // A QPointer goes back to null when its object is destroyed, so a table or delegate that is
    // gone reads as null.
    QPointer<ExpandableTableView> _tableView;
    QPointer<NewConcerningViewController> _delegate;
};
