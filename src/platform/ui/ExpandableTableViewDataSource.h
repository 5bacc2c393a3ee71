#pragma once

#include "ui/IndexPath.h"

class ExpandableTableView;
class TableViewCell;

// What an expandable list shows: rows in sections, each row with sub-rows that open under it when it is tapped.
// The list does not own its data source.
class ExpandableTableViewDataSource {
public:
    virtual ~ExpandableTableViewDataSource();

    virtual int numberOfSections(ExpandableTableView *tableView);
    virtual int numberOfRows(ExpandableTableView *tableView, int section) = 0;
    virtual TableViewCell *cellForRow(ExpandableTableView *tableView, const IndexPath &indexPath) = 0;
    // A row without sub-rows opens nothing; its tap goes to didSelectRow.
    virtual int numberOfSubRows(ExpandableTableView *tableView, const IndexPath &indexPath) = 0;
    virtual TableViewCell *cellForSubRow(ExpandableTableView *tableView, const IndexPath &indexPath, int subRow) = 0;

    // The list's rowHeight() by default.
    virtual int heightForRow(ExpandableTableView *tableView, const IndexPath &indexPath);
    virtual int heightForSubRow(ExpandableTableView *tableView, const IndexPath &indexPath, int subRow);

    virtual void didSelectRow(ExpandableTableView *tableView, const IndexPath &indexPath);
    virtual void didSelectSubRow(ExpandableTableView *tableView, const IndexPath &indexPath, int subRow);
};
