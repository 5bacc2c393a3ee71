/*
 * Drives one charge-code list. The constructor loads the view, viewDidLoad builds the table and
 * sends the order query for the user's mobile, and reply fills m_records with the orders whose
 * state the Kind keeps. The table reads its rows, cells and heights from m_records through the
 * Kind's functions. The HUD appears only for the all-states list, and hideHud runs on both success
 * and failure.
 */
#include "charging/ChargeCodeListViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "charging/ChargeCodeOrderCell.h"
#include "charging/ChargeCodeState.h"
#include "charging/ChargingPage.h"
#include "foundation/Json.h"
#include "net/HttpOperation.h"
#include "ui/ProgressHud.h"
#include "ui/TableView.h"
#include "ui/Window.h"

ChargeCodeListViewController::ChargeCodeListViewController(Kind kind, QWidget *parent)
    : ViewController(parent)
    , m_kind(std::move(kind))
    , m_manager(new KvRequestManager(this))
{
    // Forces viewDidLoad to run now, so the request has already gone out when construction
    // returns.
    loadViewIfNeeded();
}

ChargeCodeListViewController::~ChargeCodeListViewController()
{
    // Only the all-states list cancels its pending request; the QPointer is null once the
    // operation is destroyed.
    if (m_kind.all && m_httpRequest)
        m_httpRequest->cancel();
}

void ChargeCodeListViewController::viewDidLoad()
{
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("chargeCodeTable"));
    m_tableView->setBackgroundColor(ChargingPage::kBackground);
    m_tableView->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64 - 40);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    requestData();
}

void ChargeCodeListViewController::requestData()
{
    // Cleared before sending, so a repeated call starts from an empty list; the table is not
    // reloaded until the reply comes.
    m_records.clear();
    if (m_kind.all)
        m_hud = ProgressHud::show(this, true);
    // Both callbacks capture this; on failure only the HUD is hidden and the list stays empty.
    m_httpRequest = m_manager->queryChargeCodeOrderInfoWithMobile(
        KvSimpleManager::sharedInstance()->mobile, QString(), [this](const QJsonObject &r) { reply(r); },
        [this](const QString &) { hideHud(); });
}

void ChargeCodeListViewController::hideHud()
{
    if (m_hud)
        m_hud->hide(false);
}

void ChargeCodeListViewController::reply(const QJsonObject &r)
{
    hideHud();
    // Whatever the result says.
    for (const QJsonObject &item : Json::objects(r.value(QLatin1String("data")))) {
        const ChargeCodeOrder order = ChargeCodeOrder::fromJson(item);
        // Orders of other states are dropped; with reloadEach the table reloads after every item,
        // kept or not.
        if (m_kind.keeps(order.state()))
            m_records << order;
        if (m_kind.reloadEach)
            m_tableView->reloadData();
    }
    // The toast shows only for the all-states list and only when no order was kept.
    if (m_kind.all && m_records.isEmpty())
        ChargingPage::toast(QStringLiteral("未找到您的预购记录"));
    // Without reloadEach, a single reload at the end shows every kept order.
    if (!m_kind.reloadEach)
        m_tableView->reloadData();
}

int ChargeCodeListViewController::numberOfRows(TableView *, int)
{
    return int(m_records.size());
}

TableViewCell *ChargeCodeListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on every cell under this reuse id having been made by the Kind's makeCell.
    auto *cell = static_cast<ChargeCodeOrderCell *>(tableView->dequeueReusableCell(m_kind.reuseId));
    if (!cell)
        cell = m_kind.makeCell(m_kind.reuseId);
    cell->configModel(m_records.at(indexPath.row));
    return cell;
}

int ChargeCodeListViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    // Height is chosen per record, so rows of different states can differ.
    return m_kind.height(m_records.at(indexPath.row));
}

int ChargeCodeListViewController::heightForHeader(TableView *, int)
{
    // A hair of a header, as near nothing as the table takes.
    return m_kind.all ? 0 : TableViewDelegate::kAutomatic;
}

int ChargeCodeListViewController::heightForFooter(TableView *, int)
{
    // The all-states list uses a 5-point footer; the others leave it to the table.
    return m_kind.all ? 5 : TableViewDelegate::kAutomatic;
}
