/*
 * Shows the user's sent error reports as a grouped table of cards. viewDidLoad builds the table
 * and back button, then createRequestData queries the reports for the shared consId. The reply's
 * items are appended to m_dataArray and the table is reloaded. Each report is its own section of
 * one row, 177 tall with 5 above and below. When the reply brings no reports, or the request
 * fails, a full-window empty view is raised over the table.
 */
#include "stations/InquireCorrectionViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "stations/InquireCorrectTableViewCell.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHud.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>

InquireCorrectionViewController::InquireCorrectionViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void InquireCorrectionViewController::viewDidLoad()
{
    setTitle(QStringLiteral("纠错信息"));
    // The list starts empty here; createRequestData only appends to it.
    m_dataArray.clear();
    m_manager = new KvRequestManager(this);
    const int W = Window::kWidth, H = Window::kHeight;
    m_tabelView = new TableView(TableView::Style::Grouped, this);
    m_tabelView->setObjectName(QStringLiteral("correctionRecords"));
    m_tabelView->setGeometry(10, 10, W - 20, H - 64);
    m_tabelView->setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    m_tabelView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tabelView->setDelegate(this);
    m_tabelView->setDataSource(this);
    m_tabelView->show();
    navigationItem()->setLeftBarButtonItem(BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    createRequestData();
}

void InquireCorrectionViewController::showEmptyView()
{
    // Made once and kept. Because the pointer reads null once the view is destroyed, a later call
    // makes a new one; otherwise a repeat call only re-shows and raises it.
    if (!m_emptyView) {
        m_emptyView = InquireCorrectTableViewCell::emptyView();
        m_emptyView->setParent(this);
    }
    m_emptyView->setGeometry(0, 0, Window::kWidth, Window::kHeight);
    m_emptyView->show();
    m_emptyView->raise();
}

void InquireCorrectionViewController::createRequestData()
{
    ProgressHud::show(this, true);
    m_manager->queryDealWithErrorChargePileWithconsId(
        KvSimpleManager::sharedInstance()->consId,
        [this](const QJsonObject &reply) {
            ProgressHud::hideFor(this, true);
            // A reply without "result" shows its "message", but "data" is still read below.
            if (!reply.contains(QStringLiteral("result")))
                PmMessageView::sharedInstance()->showMessage(Json::text(reply.value(QStringLiteral("message"))), true);
            for (const QJsonObject &item : Json::objects(reply.value(QStringLiteral("data"))))
                m_dataArray << InquireCorrectModel::fromDictionary(item);
            if (m_dataArray.isEmpty())
                showEmptyView();
            m_tabelView->reloadData();
        },
        [this](const QString &) {
            ProgressHud::hideFor(this, true);
            PmMessageView::sharedInstance()->showMessage(QStringLiteral("连接已断开，请检查手机网络"), true);
            // On failure the empty view is shown whatever the list already holds.
            showEmptyView();
        });
}

int InquireCorrectionViewController::numberOfSections(TableView *)
{
    // One section per report, so the 5-tall headers and footers space the cards apart.
    return int(m_dataArray.size());
}

int InquireCorrectionViewController::numberOfRows(TableView *, int)
{
    return 1;
}

int InquireCorrectionViewController::heightForRow(TableView *, const IndexPath &)
{
    return 177;
}

int InquireCorrectionViewController::heightForHeader(TableView *, int)
{
    return 5;
}

int InquireCorrectionViewController::heightForFooter(TableView *, int)
{
    return 5;
}

TableViewCell *InquireCorrectionViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("ID");
    // Cells under "ID" are only ever made here as InquireCorrectTableViewCell, so the cast holds.
    auto *cell = static_cast<InquireCorrectTableViewCell *>(tableView->dequeueReusableCell(identifier));
    if (!cell)
        cell = new InquireCorrectTableViewCell(identifier);
    // The section, not the row, indexes the list; value() gives an empty record when the index is
    // out of range.
    cell->configwithModel(m_dataArray.value(indexPath.section));
    return cell;
}
