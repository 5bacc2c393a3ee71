/*
 * Builds a grouped menu table with one section per dataArray entry and one disclosure row in each,
 * titled with that entry. viewDidLoad fills dataArray and then calls tableView(), which creates
 * the table and registers this controller as its data source and delegate. The table then calls
 * back here for counts, cells and spacing.
 */
#include "app/FoundViewController.h"

#include "app/MyViewTableViewCell.h"
#include "ui/TableView.h"

namespace {
const QString kCellId = QStringLiteral("Cell");
}

FoundViewController::FoundViewController(QWidget *parent)
    : ViewController(parent)
{
}

void FoundViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Filled before tableView() runs, because the section count is read from this list.
    dataArray = { QStringLiteral("附近"), QStringLiteral("收藏"), QStringLiteral("常用"), QStringLiteral("扫码充电"),
        QStringLiteral("帮助"), QStringLiteral("关于") };
    tableView()->show();
}

TableView *FoundViewController::tableView()
{
    // The QPointer turns null if the table is destroyed, so the next call rebuilds it, sized to
    // the controller at that moment.
    if (!foundTableView) {
        foundTableView = new TableView(TableView::Style::Grouped, this);
        foundTableView->setGeometry(0, 0, width(), height());
        foundTableView->setDelegate(this);
        foundTableView->setDataSource(this);
        auto *header = new QWidget;
        header->resize(width(), 5);
        foundTableView->setTableHeaderView(header);
        // The smallest positive height is no height at all in whole points.
        auto *footer = new QWidget;
        footer->resize(width(), 0);
        foundTableView->setTableFooterView(footer);
        foundTableView->setRowHeight(40);
        foundTableView->setSeparatorInset(QMargins());
    }
    return foundTableView;
}

int FoundViewController::numberOfSections(TableView *)
{
    return int(dataArray.size());
}

int FoundViewController::numberOfRows(TableView *, int)
{
    return 1;
}

TableViewCell *FoundViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Any cell reused under kCellId is assumed to be a MyViewTableViewCell; when none is
    // available, a new one is made.
    auto *cell = static_cast<MyViewTableViewCell *>(tableView->dequeueReusableCell(kCellId));
    if (!cell)
        cell = new MyViewTableViewCell(TableViewCell::Style::Default, kCellId);
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    cell->setImageNamed(QStringLiteral("S_4"));
    // value() yields an empty string for a section beyond the list.
    cell->textLabel()->setText(dataArray.value(indexPath.section));
    cell->setSeparatorInset(QMargins());
    return cell;
}

int FoundViewController::heightForHeader(TableView *, int)
{
    return 5;
}

int FoundViewController::heightForFooter(TableView *, int)
{
    return 5;
}

void FoundViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}
