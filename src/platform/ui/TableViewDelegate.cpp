/*
 * Default delegate answers: every row takes the table's rowHeight(), headers and footers take
 * kAutomatic heights and no custom view, so the table shows the data source's titles instead. The
 * display and selection callbacks do nothing.
 */
#include "ui/TableViewDelegate.h"

#include "ui/TableView.h"

TableViewDelegate::~TableViewDelegate() = default;

int TableViewDelegate::heightForRow(TableView *tableView, const IndexPath &)
{
    return tableView->rowHeight();
}

int TableViewDelegate::heightForHeader(TableView *, int)
{
    return kAutomatic;
}

int TableViewDelegate::heightForFooter(TableView *, int)
{
    return kAutomatic;
}

QWidget *TableViewDelegate::viewForHeader(TableView *, int)
{
    return nullptr;
}

QWidget *TableViewDelegate::viewForFooter(TableView *, int)
{
    return nullptr;
}

void TableViewDelegate::willDisplayCell(TableView *, TableViewCell *, const IndexPath &)
{
}

void TableViewDelegate::didSelectRow(TableView *, const IndexPath &)
{
}

void TableViewDelegate::didDeselectRow(TableView *, const IndexPath &)
{
}
