/*
 * Base of the bill tabs, where the Kind picks the business type, sign, reuse identifier, row
 * height, icon and fault message. viewDidLoad builds the table and asks once for page 1. Replies
 * append AccountDetail records to dataArray and reload the table, whose rows read dataArray by
 * index. query keeps the last operation in m_request for subclasses to cancel.
 */
#include "wallet/BillListViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/TableView.h"
#include "wallet/BillTableViewCell.h"

BillListViewController::BillListViewController(const Kind &kind, QWidget *parent)
    : ViewController(parent)
    , m_kind(kind)
{
    _manager = new KvRequestManager(this);
}

void BillListViewController::makeTable()
{
    tableView = new TableView(TableView::Style::Plain, this);
    // The table fills the page; resizeEvent keeps it so.
    tableView->setGeometry(rect());
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setTableFooterView(new QWidget);
}

void BillListViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Resizes can come before viewDidLoad has made the table, hence the check.
    if (tableView)
        tableView->setGeometry(rect());
}

void BillListViewController::viewDidLoad()
{
    makeTable();
    requestData();
}

HttpOperation *BillListViewController::query(
    int page, std::function<void(const QJsonObject &)> complete, std::function<void(const QString &)> fault)
{
    // Asks with the shared manager's mobile, a time range of 6 and pages of 100 records. m_request
    // is replaced by the new operation without cancelling an earlier one.
    m_request = _manager->queryAccountDetailsWithConsNo(KvSimpleManager::sharedInstance()->mobile, kTimeRange, page,
        kPageSize, m_kind.businessType, std::move(complete), std::move(fault));
    return m_request;
}

void BillListViewController::requestData()
{
    query(
        1,
        [this](const QJsonObject &reply) {
            // Appends rather than replaces, so calling requestData twice lists the records twice.
            dataArray.append(AccountDetail::listFrom(reply.value(QLatin1String("data"))));
            tableView->reloadData();
        },
        [this](const QString &) {
            // Only a Kind with faultToast set, the charging tab, tells the user that the network
            // failed.
            if (m_kind.faultToast)
                PmMessageView::sharedInstance()->showMessage(QStringLiteral("连接已断开，请检查手机网络"), true);
        });
}

int BillListViewController::numberOfRows(TableView *, int)
{
    return int(dataArray.size());
}

int BillListViewController::heightForRow(TableView *, const IndexPath &)
{
    return m_kind.rowHeight;
}

TableViewCell *BillListViewController::cellForRow(TableView *table, const IndexPath &indexPath)
{
    // A reused cell keeps the sign and icon setting it was built with; only new cells get this
    // Kind's.
    auto *cell = qobject_cast<BillTableViewCell *>(table->dequeueReusableCell(m_kind.reuseIdentifier));
    if (!cell)
        cell = new BillTableViewCell(m_kind.reuseIdentifier, m_kind.sign, m_kind.withIcon);
    cell->configModel(dataArray.at(indexPath.row));
    return cell;
}
