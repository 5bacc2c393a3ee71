#pragma once

#include "ui/IndexPath.h"

#include <QStringList>

class TableView;
class TableViewCell;

// What a table shows. The table does not own its data source.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource();

    virtual int numberOfSections(TableView *tableView);
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    // The cell for a row: dequeueReusableCell() first, a new cell when that gives none.
    virtual TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;

    // A plain text header or footer, used when the delegate gives no view for the section.
    virtual QString titleForHeader(TableView *tableView, int section);
    virtual QString titleForFooter(TableView *tableView, int section);

    // Titles of the index strip along the right edge; none hides it.
    virtual QStringList sectionIndexTitles(TableView *tableView);
    // The section an index title jumps to (by default the section at the title's position).
    virtual int sectionForSectionIndexTitle(TableView *tableView, const QString &title, int index);

    // Rows that can be deleted by a swipe or in editing mode. None by default.
    virtual bool canEditRow(TableView *tableView, const IndexPath &indexPath);
    // The delete button of a row was tapped: remove the row from the data, then deleteRows() or reloadData().
    virtual void commitDelete(TableView *tableView, const IndexPath &indexPath);
    virtual QString titleForDeleteConfirmation(TableView *tableView, const IndexPath &indexPath);
};
