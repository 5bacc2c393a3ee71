/*
 * Loads the scan records for the stored mobile number, keeps those the keeps filter accepts and
 * shows each as its own one-row section. viewDidLoad makes the request manager and table before
 * createData sends the request; the reply or the failure hides the progress HUD, and only the
 * reply fills the list and reloads the table.
 */
#include "charging/ScanAllListViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "charging/ChargingPage.h"
#include "charging/ScanAllListTableViewCell.h"
#include "foundation/Json.h"
#include "net/HttpOperation.h"
#include "ui/ProgressHud.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {
const QString kCellId = QStringLiteral("ID");
}

ScanAllListViewController::ScanAllListViewController(QWidget *parent)
    : ViewController(parent)
{
}

ScanAllListViewController::~ScanAllListViewController()
{
    if (_httpRequest)
        _httpRequest->cancel();
}

void ScanAllListViewController::viewDidLoad()
{
    _manager = new KvRequestManager(this);
    m_dataArray.clear();
    _tableView = new TableView(TableView::Style::Grouped, this);
    _tableView->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64 - 49);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    createData();
}

bool ScanAllListViewController::keeps(const ScanAllList &) const
{
    return true;
}

void ScanAllListViewController::createData()
{
    m_hud = ProgressHud::show(this, true);
    // The list's own request is not the one cancelled with the page.
    _manager->getqueryMarkVerifyListWithMobile(
        KvSimpleManager::sharedInstance()->mobile, [this](const QJsonObject &r) { reply(r); },
        [this](const QString &) {
            hideHud();
            ChargingPage::toast(QStringLiteral("连接已断开，请检查手机网络"));
        });
}

void ScanAllListViewController::hideHud()
{
    if (m_hud)
        m_hud->hide(false);
}

void ScanAllListViewController::reply(const QJsonObject &r)
{
    hideHud();
    // The server's message is shown on every reply, success or not.
    ChargingPage::toast(Json::text(r.value(QLatin1String("message"))));
    // Kept records are appended to what the list already holds, so a second reply adds to the
    // first rather than replacing it.
    for (const QJsonObject &item : Json::objects(r.value(QLatin1String("data")))) {
        const ScanAllList record = ScanAllList::fromJson(item);
        if (keeps(record))
            m_dataArray << record;
    }
    // A new placeholder covering the whole page is raised over the table each time a reply leaves
    // the list empty, and this class never removes it.
    if (m_dataArray.isEmpty()) {
        View *empty = ScanAllListTableViewCell::emptyView();
        empty->setParent(this);
        empty->setGeometry(0, 0, Window::kWidth, Window::kHeight);
        empty->show();
        empty->raise();
    }
    _tableView->reloadData();
}

int ScanAllListViewController::numberOfSections(TableView *)
{
    return int(m_dataArray.size());
}

int ScanAllListViewController::numberOfRows(TableView *, int)
{
    return 1;
}

int ScanAllListViewController::heightForHeader(TableView *, int)
{
    return 2;
}

int ScanAllListViewController::heightForFooter(TableView *, int)
{
    return TableViewDelegate::kAutomatic;
}

int ScanAllListViewController::heightForRow(TableView *, const IndexPath &)
{
    return ScanAllListTableViewCell::kHeight;
}

TableViewCell *ScanAllListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // A recycled cell is reconfigured in full, since configModel sets every field and the state
    // color.
    auto *cell = static_cast<ScanAllListTableViewCell *>(tableView->dequeueReusableCell(kCellId));
    if (!cell)
        cell = new ScanAllListTableViewCell(kCellId);
    // Sections map one to one onto records, so the section number indexes the list.
    cell->configModel(m_dataArray.at(indexPath.section));
    return cell;
}
