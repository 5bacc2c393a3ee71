/*
 * Default answers for the optional data-source calls: one section, no header or footer titles, no
 * index strip, no editable rows, and each index title jumping to the section at its own position.
 */
#include "ui/TableViewDataSource.h"

TableViewDataSource::~TableViewDataSource() = default;

int TableViewDataSource::numberOfSections(TableView *)
{
    return 1;
}

QString TableViewDataSource::titleForHeader(TableView *, int)
{
    return {};
}

QString TableViewDataSource::titleForFooter(TableView *, int)
{
    return {};
}

QStringList TableViewDataSource::sectionIndexTitles(TableView *)
{
    return {};
}

int TableViewDataSource::sectionForSectionIndexTitle(TableView *, const QString &, int index)
{
    return index;
}

bool TableViewDataSource::canEditRow(TableView *, const IndexPath &)
{
    return false;
}

void TableViewDataSource::commitDelete(TableView *, const IndexPath &)
{
}

QString TableViewDataSource::titleForDeleteConfirmation(TableView *, const IndexPath &)
{
    // The default label of a row's delete button when a subclass does not give its own.
    return QStringLiteral("删除");
}
