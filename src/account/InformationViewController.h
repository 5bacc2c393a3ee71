/*
 * Declares a page that serves as data source and delegate of its own table, showing the strings
 * held in dataSource. The table calls into the overrides; canEditRow and commitDelete handle swipe
 * deletion. deleteMode, allClick and singleClick work together with the three public buttons.
 * _mark is a flag that starts true, and _delegate is set only through setDelegate.
 */
#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class Button;
class TableView;
class UserCenterViewController;

// "我的消息": placeholder messages, one per section, deleted by a swipe or all at once in the delete mode.
class InformationViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit InformationViewController(QWidget *parent = nullptr);

    void setDelegate(UserCenterViewController *delegate);

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    bool canEditRow(TableView *tableView, const IndexPath &indexPath) override;
    void commitDelete(TableView *tableView, const IndexPath &indexPath) override;
    QString titleForDeleteConfirmation(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;

    // The delete button: enters or leaves the delete mode.
    void deleteMode();
    void allClick();
    void singleClick();

    QStringList dataSource;
    // QPointer fields turn null when their widget is destroyed, so each button, the table and the
    // delegate must be checked before use rather than assumed alive.
    QPointer<Button> lightBarBtn;
    QPointer<Button> allSelectBtn;
    QPointer<Button> singleBtn;

protected:
    void viewDidLoad() override;

private:
    void buttonClick();
    void showModeButtons(bool shown);

    QPointer<TableView> _tableView;
    bool _mark = true;
    QPointer<UserCenterViewController> _delegate;
};
