#pragma once

#include "ui/ExpandableTableViewDataSource.h"
#include "ui/TableView.h"

#include <QSet>
#include <memory>
#include <vector>

// A table whose rows open and close their sub-rows when tapped. It is its own table's data source and delegate;
// what it shows comes from an ExpandableTableViewDataSource. Rows start closed; a reload keeps the open ones.
class ExpandableTableView : public TableView {
    Q_OBJECT
public:
    explicit ExpandableTableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~ExpandableTableView() override;

    ExpandableTableViewDataSource *expandableDataSource() const { return m_source; }
    void setExpandableDataSource(ExpandableTableViewDataSource *source);

    void reloadData();
    bool isExpanded(const IndexPath &indexPath) const { return m_expanded.contains(indexPath); }
    void setExpanded(const IndexPath &indexPath, bool expanded);

    // The table row that shows a row (subRow -1) or one of its sub-rows, while it is shown.
    std::optional<IndexPath> tableRowFor(const IndexPath &indexPath, int subRow = -1) const;

private:
    class Adapter;
    friend class Adapter;
    struct Entry {
        int row;
        int subRow; // -1: the row itself
    };
    void rebuild();
    const Entry *entryAt(const IndexPath &tablePath);

    ExpandableTableViewDataSource *m_source = nullptr;
    std::unique_ptr<Adapter> m_adapter;
    QSet<IndexPath> m_expanded;
    std::vector<std::vector<Entry>> m_entries;
    bool m_dirty = true;
};
