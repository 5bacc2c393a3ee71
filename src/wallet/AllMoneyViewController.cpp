/*
 * The all-movements tab of the bills. Its pages come through the base class's query. A pull clears
 * the list and asks for page 1 again. A push at the footer asks for the next page and appends it.
 * Each request shows its own progress HUD and hides it on reply or failure.
 */
#include "wallet/AllMoneyViewController.h"

#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "net/HttpOperation.h"
#include "ui/ProgressHud.h"
#include "ui/RefreshFooter.h"
#include "ui/RefreshHeader.h"
#include "ui/TableView.h"

// The Kind has an empty business type and an empty sign, so each row takes its record's own sign.
// It uses reuse identifier "ID1", rows 44 high, the icon shown, and no fault message.
AllMoneyViewController::AllMoneyViewController(QWidget *parent)
    : BillListViewController({ QString(), QString(), QStringLiteral("ID1"), 44, true, false }, parent)
{
}

AllMoneyViewController::~AllMoneyViewController()
{
    // m_request is a QPointer, so it is null once that operation has been destroyed; otherwise the
    // query still in flight is cancelled.
    if (m_request)
        m_request->cancel();
}

void AllMoneyViewController::viewDidLoad()
{
    makeTable();
    requestForDataWithPage(m_page);
    creatRefresh();
}

void AllMoneyViewController::creatRefresh()
{
    new RefreshHeader(tableView, [this] { pullRefresh(); });
    new RefreshFooter(tableView, [this] { pushRefresh(); });
}

void AllMoneyViewController::requestForDataWithPage(int page)
{
    // Each request takes off its own HUD, so overlapping requests don't strand one.
    QPointer<ProgressHud> hud = ProgressHud::show(this, true);
    // A pull empties the list before sending, so page 1 replaces what was shown; a push keeps the
    // list and its reply appends.
    if (m_isPull)
        dataArray.clear();
    query(
        page,
        [this, hud](const QJsonObject &reply) {
            if (hud)
                hud->hide(false);
            dataArray.append(AccountDetail::listFrom(reply.value(QLatin1String("data"))));
            // The message depends on the whole list after appending, so only an empty result with
            // nothing already loaded shows it (e.g. page 1 with no data).
            if (dataArray.isEmpty())
                PmMessageView::sharedInstance()->showMessage(QStringLiteral("未找到您的账单"), true);
            tableView->reloadData();
        },
        [hud](const QString &) {
            if (hud)
                hud->hide(false);
        });
}

void AllMoneyViewController::pullRefresh()
{
    m_isPull = true;
    m_page = 1;
    requestForDataWithPage(m_page);
    // This reload runs right after sending, before any reply, so after a pull the table shows the
    // emptied list until page 1 arrives; the header is ended here too, not on reply.
    tableView->reloadData();
    if (RefreshHeader *header = RefreshHeader::of(tableView))
        header->endRefreshing();
}

void AllMoneyViewController::pushRefresh()
{
    m_isPull = false;
    ++m_page;
    requestForDataWithPage(m_page);
    tableView->reloadData();
    if (RefreshFooter *footer = RefreshFooter::of(tableView))
        footer->endRefreshing();
}

int AllMoneyViewController::heightForHeader(TableView *, int)
{
    return 1;
}
