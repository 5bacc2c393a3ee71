#pragma once

#include "ui/IndexPath.h"

class QWidget;
class TableView;
class TableViewCell;

// How a table lays out its rows and what it does with a tap. Every call has a default.
// The table does not own its delegate.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate();

    // The table's rowHeight() by default.
    virtual int heightForRow(TableView *tableView, const IndexPath &indexPath);
    // kAutomatic (the default) takes the table's section header/footer height, or the style's own.
    virtual int heightForHeader(TableView *tableView, int section);
    virtual int heightForFooter(TableView *tableView, int section);
    // A view for the section's header or footer. The table takes it, keeps it while the section is on screen,
    // and deletes it once the section has left the screen and a different view was given for it; a delegate
    // that keeps returning the same widget should hold it in a QPointer.
    virtual QWidget *viewForHeader(TableView *tableView, int section);
    virtual QWidget *viewForFooter(TableView *tableView, int section);

    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath);
    virtual void didSelectRow(TableView *tableView, const IndexPath &indexPath);
    virtual void didDeselectRow(TableView *tableView, const IndexPath &indexPath);

    static constexpr int kAutomatic = -1;
};
