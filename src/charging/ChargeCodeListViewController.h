#pragma once

#include "ui/TableView.h"
#include "charging/ChargeCodeOrder.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <functional>

class ChargeCodeOrderCell;
class HttpOperation;
class KvRequestManager;
class ProgressHud;

// One list of the charge-code records: all of the user's orders asked for once, those of the list's state kept.
// The six lists differ only in their Kind.
class ChargeCodeListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    ~ChargeCodeListViewController() override;

    void requestData();
    QList<ChargeCodeOrder> records() const { return m_records; }
    TableView *tableView() const { return m_tableView; }

    // TableViewDataSource
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;

protected:
    struct Kind {
        std::function<bool(qint64 state)> keeps;
        QString reuseId;
        std::function<ChargeCodeOrderCell *(const QString &reuseId)> makeCell;
        std::function<int(const ChargeCodeOrder &)> height;
        // The all-states list: a HUD while loading, a toast when empty, its own header and footer heights, its
        // request cancelled with it.
        bool all = false;
        // Reloads after every object of the reply rather than once at the end.
        bool reloadEach = false;
    };
    // Loads the view, and with it sends the request, before it returns.
    ChargeCodeListViewController(Kind kind, QWidget *parent);
    void viewDidLoad() override;

private:
    void reply(const QJsonObject &reply);
    void hideHud();

    Kind m_kind;
    QPointer<TableView> m_tableView;
    KvRequestManager *m_manager;
    QPointer<HttpOperation> m_httpRequest;
    QList<ChargeCodeOrder> m_records;
    QPointer<ProgressHud> m_hud;
};
