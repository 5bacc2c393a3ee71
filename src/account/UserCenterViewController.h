#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class Button;
class ImageView;
class KvRequestManager;
class QLabel;
class TableView;

// The root page of the "我的" tab: head image and name over eight rows, each behind the login gate.
// Its view loads as soon as it is made, so the silent re-login runs when the tab shell is built.
class UserCenterViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit UserCenterViewController(QWidget *parent = nullptr);

    static constexpr int kHeaderHeight = 200;
    static constexpr int kRowHeight = 45;

    // TableViewDataSource
    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // Pushes a new appointment page; no control of the page calls it.
    void appointmentClick();
    // The messages button and its count label are built but never put on the bar.
    void createRightBar();
    void cellCount(long count);
    static QString getheadPath();
    QPointer<Button> messageButton;
    QPointer<QLabel> countLabel;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createUI();
    void loginClick();
    void requestData();
    // Name and head image from the session.
    void showLoggedInHeader();
    void showLoggedOutHeader();
    ViewController *makeRowPage(const IndexPath &indexPath) const;

    KvRequestManager *_manager;
    QPointer<TableView> _tableView;
    QList<QStringList> _dataArray;
    QList<QStringList> _picArray;
    QPointer<Button> _button;
    QPointer<ImageView> _headImage;
    QPointer<QLabel> _nameLabel;
};
