/*
 * Flattens a two-level source into a plain TableView: the Adapter is the table's data source and
 * delegate, and maps each table row through m_entries to a source row or one of its sub-rows.
 * m_entries is rebuilt lazily: reloadData marks it dirty and every lookup calls rebuild first.
 * Expanded rows are kept as source index paths in m_expanded; selecting a row that has sub-rows
 * toggles it.
 */
#include "ui/ExpandableTableView.h"

// Speaks to the table for the list, so the list's own interface keeps the table's names.
class ExpandableTableView::Adapter : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Adapter(ExpandableTableView *list)
        : m_list(list)
    {
    }

    int numberOfSections(TableView *) override
    {
        // The table may ask for counts before any lookup, so the entries are refreshed here too.
        m_list->rebuild();
        return int(m_list->m_entries.size());
    }
    int numberOfRows(TableView *, int section) override
    {
        m_list->rebuild();
        return section >= 0 && section < int(m_list->m_entries.size()) ? int(m_list->m_entries[size_t(section)].size())
                                                                       : 0;
    }
    TableViewCell *cellForRow(TableView *, const IndexPath &path) override
    {
        const Entry *e = m_list->entryAt(path);
        // With no entry or no source the table still gets a cell, an empty one.
        if (!e || !m_list->m_source)
            return new TableViewCell;
        const IndexPath row { path.section, e->row };
        // subRow -1 is the row itself; other values are sub-rows beneath it.
        TableViewCell *cell = e->subRow < 0 ? m_list->m_source->cellForRow(m_list, row)
                                            : m_list->m_source->cellForSubRow(m_list, row, e->subRow);
        return cell ? cell : new TableViewCell;
    }
    int heightForRow(TableView *, const IndexPath &path) override
    {
        const Entry *e = m_list->entryAt(path);
        if (!e || !m_list->m_source)
            return m_list->rowHeight();
        const IndexPath row { path.section, e->row };
        return e->subRow < 0 ? m_list->m_source->heightForRow(m_list, row)
                             : m_list->m_source->heightForSubRow(m_list, row, e->subRow);
    }
    void didSelectRow(TableView *, const IndexPath &path) override
    {
        const Entry *e = m_list->entryAt(path);
        if (!e || !m_list->m_source)
            return;
        const IndexPath row { path.section, e->row };
        const int subRow = e->subRow;
        // setExpanded reloads before didSelectRow runs, so the source sees the new expansion.
        m_list->deselectRow(path, true);
        if (subRow >= 0) {
            m_list->m_source->didSelectSubRow(m_list, row, subRow);
            return;
        }
        if (m_list->m_source->numberOfSubRows(m_list, row) > 0)
            m_list->setExpanded(row, !m_list->isExpanded(row));
        m_list->m_source->didSelectRow(m_list, row);
    }

private:
    ExpandableTableView *m_list;
};

ExpandableTableView::ExpandableTableView(Style style, QWidget *parent)
    : TableView(style, parent)
    , m_adapter(std::make_unique<Adapter>(this))
{
    setDataSource(m_adapter.get());
    setDelegate(m_adapter.get());
}

ExpandableTableView::~ExpandableTableView()
{
    // Detached before m_adapter is destroyed with the members, so the table keeps no pointer to a
    // freed adapter.
    setDataSource(nullptr);
    setDelegate(nullptr);
}

void ExpandableTableView::setExpandableDataSource(ExpandableTableViewDataSource *source)
{
    m_source = source;
    reloadData();
}

void ExpandableTableView::reloadData()
{
    // Marked dirty before the base reload, which queries the adapter and so rebuilds.
    m_dirty = true;
    TableView::reloadData();
}

void ExpandableTableView::setExpanded(const IndexPath &indexPath, bool expanded)
{
    // Setting the current state again causes no reload.
    if (isExpanded(indexPath) == expanded)
        return;
    if (expanded)
        m_expanded.insert(indexPath);
    else
        m_expanded.remove(indexPath);
    reloadData();
}

void ExpandableTableView::rebuild()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_entries.clear();
    if (!m_source)
        return;
    // Negative counts are read as zero.
    const int sections = qMax(0, m_source->numberOfSections(this));
    QSet<IndexPath> stillThere;
    m_entries.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        std::vector<Entry> &list = m_entries[size_t(s)];
        const int rows = qMax(0, m_source->numberOfRows(this, s));
        for (int r = 0; r < rows; ++r) {
            // Rows 0 and 1, with row 0 expanded to two sub-rows, give {0,-1}, {0,0}, {0,1},
            // {1,-1}: table row 3 is source row 1.
            list.push_back({ r, -1 });
            const IndexPath row { s, r };
            if (!m_expanded.contains(row))
                continue;
            stillThere.insert(row);
            const int subRows = qMax(0, m_source->numberOfSubRows(this, row));
            for (int sub = 0; sub < subRows; ++sub)
                list.push_back({ r, sub });
        }
    }
    // Expanded paths the source no longer has are dropped, so a row that returns later comes back
    // collapsed.
    m_expanded = stillThere;
}

const ExpandableTableView::Entry *ExpandableTableView::entryAt(const IndexPath &tablePath)
{
    rebuild();
    if (tablePath.section < 0 || tablePath.section >= int(m_entries.size()))
        return nullptr;
    const auto &list = m_entries[size_t(tablePath.section)];
    return tablePath.row >= 0 && tablePath.row < int(list.size()) ? &list[size_t(tablePath.row)] : nullptr;
}

std::optional<IndexPath> ExpandableTableView::tableRowFor(const IndexPath &indexPath, int subRow) const
{
    // Lookups must see fresh entries, so the const method still rebuilds.
    const_cast<ExpandableTableView *>(this)->rebuild();
    if (indexPath.section < 0 || indexPath.section >= int(m_entries.size()))
        return std::nullopt;
    const auto &list = m_entries[size_t(indexPath.section)];
    // Pass subRow -1 for the row itself; a sub-row of a collapsed row gives nullopt.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].row == indexPath.row && list[i].subRow == subRow)
            return IndexPath { indexPath.section, int(i) };
    return std::nullopt;
}
