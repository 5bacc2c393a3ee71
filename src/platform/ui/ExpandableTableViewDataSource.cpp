/*
 * Default answers for the optional parts of the data source: one section, the list's own row
 * height for rows and sub-rows, and taps that do nothing.
 */
#include "ui/ExpandableTableViewDataSource.h"

#include "ui/ExpandableTableView.h"

ExpandableTableViewDataSource::~ExpandableTableViewDataSource() = default;

int ExpandableTableViewDataSource::numberOfSections(ExpandableTableView *)
{
    return 1;
}

int ExpandableTableViewDataSource::heightForRow(ExpandableTableView *tableView, const IndexPath &)
{
    return tableView->rowHeight();
}

int ExpandableTableViewDataSource::heightForSubRow(ExpandableTableView *tableView, const IndexPath &, int)
{
    return tableView->rowHeight();
}

// Empty, so a source that ignores taps needs no override of its own.
void ExpandableTableViewDataSource::didSelectRow(ExpandableTableView *, const IndexPath &)
{
}

void ExpandableTableViewDataSource::didSelectSubRow(ExpandableTableView *, const IndexPath &, int)
{
}
