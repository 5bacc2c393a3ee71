/*
 * Declares the card list controller as its own table data source and delegate. The table, the
 * cards it shows and the retry button are public. The request manager and a guarded pointer to the
 * request in progress are private.
 */
#pragma once

#include "net/HttpOperation.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"
#include "wallet/MyCarModel.h"

#include <QJsonObject>
#include <QPointer>

class Button;

class KvRequestManager;
class TableView;

// The charging cards bound to the account: number and balance; a row opens the card, "+" binds another.
class MyCardViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit MyCardViewController(QWidget *parent = nullptr);

    TableView *_tableView = nullptr;
    QList<MyCarModel> dataArray;
    // Null until the first empty state; once it is set, the empty picture and button are already
    // on screen.
    Button *retryButton = nullptr;

    void click();
    // The same query with an address built by hand; nothing calls it.
    void requestData();
    static QString requestDataAddress(const QString &mobile);

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadCards();
    void cardsReply(const QJsonObject &reply);
    void showEmptyState();

    KvRequestManager *_manager = nullptr;
    // The QPointer turns null by itself once the operation object is deleted.
    QPointer<HttpOperation> _httpRequest;
};
