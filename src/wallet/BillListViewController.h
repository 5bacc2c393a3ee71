#pragma once

#include "net/HttpOperation.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"
#include "wallet/AccountDetail.h"

#include <QJsonObject>
#include <QPointer>

class KvRequestManager;
class TableView;

// One tab of the bills: the account details of one kind of movement, loaded once when the view loads.
class BillListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    struct Kind {
        QString businessType; // "" all, "01" top-ups, "02" charging, "03" charge codes, "04" refunds
        QString sign; // "+" or "-"; "" takes each record's own
        QString reuseIdentifier;
        int rowHeight = 49;
        bool withIcon = false;
        bool faultToast = false; // the charging list says when the network failed
    };

    static constexpr int kTimeRange = 6;
    static constexpr int kPageSize = 100;

    explicit BillListViewController(const Kind &kind, QWidget *parent = nullptr);

    TableView *tableView = nullptr;
    QList<AccountDetail> dataArray;

    void requestData();
    HttpOperation *lastRequest() const { return m_request; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    // The table, with this page as its data source and delegate.
    void makeTable();
    // The bill query for one page of this list's kind.
    HttpOperation *query(
        int page, std::function<void(const QJsonObject &)> complete, std::function<void(const QString &)> fault);

    KvRequestManager *_manager = nullptr;
    QPointer<HttpOperation> m_request;
    Kind m_kind;
};
