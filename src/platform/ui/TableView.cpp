/*
 * Shows a vertically scrolling list of sections and rows as child widgets of the viewport, filled
 * on demand from a data source and sized by an optional delegate. Each Section keeps its row
 * heights as differences from an estimate in a Fenwick tree, so finding a row's top, finding the
 * row under a y and changing one height all take logarithmic time, and rows never asked cost
 * nothing. reloadData rebuilds the section layout. layoutVisible then asks heights for rows
 * entering view, keeps or recycles cells and header/footer views by merging sorted index paths,
 * and positions them at m_offset. Drags, flings, swipe-to-delete, wheel and selection arrive
 * through a DragTracker and mouse events and end in setOffset, which re-runs layoutVisible. Most
 * queries call ensureLoaded first, so a table never shown still answers from its data source.
 */
#include "ui/TableView.h"

#include "ui/Animations.h"
#include "ui/DragTracker.h"
#include "ui/Font.h"
#include "ui/TabBarController.h"
#include "ui/TableSectionIndex.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>

namespace {
const QColor kPlainBackground(Qt::white);
const QColor kGroupedBackground(0xEF, 0xEF, 0xF4);
const QColor kSeparator(0xDC, 0xDC, 0xDC);
const QColor kPlainHeaderBackground(0xF7, 0xF7, 0xF7);
const QColor kGroupedTitle(0x6D, 0x6D, 0x72);
// Limits on idle widgets: each reuse identifier keeps at most 32 pooled cells, and at most 32
// delegate header/footer views stay parked; extra ones are deleted. kWheelStep is the number of
// pixels scrolled per standard 120-unit wheel notch.
constexpr int kPoolLimit = 32;
constexpr int kParkedLimit = 32;
constexpr int kWheelStep = 48;

// A view takes the height its frame was given, and a view never given a frame has none (within its
// size limits), as on the phone; Qt's own start size (640 x 480 without a parent) is nobody's frame.
void keepOwnFrame(QWidget *view)
{
    if (!view->testAttribute(Qt::WA_Resized))
        view->resize(view->width(), view->minimumHeight());
}
} // namespace

// Returns the total height of rows [0, row): row times the estimate plus the prefix sum of
// differences, walking i down by its lowest set bit (i & (~i + 1)). Example: estimate 44 and rows
// 0 and 1 asked at 60 and 44 give tree[2] = 16, so row 2 starts 88 + 16 = 104 below the rows' top.
int TableView::Section::sumBefore(int row) const
{
    // The tree holds each row's difference from the estimate, so rows never asked cost nothing to set up.
    int sum = row * estimate;
    for (size_t i = size_t(row); i > 0; i -= i & (~i + 1))
        sum += tree[i];
    return sum;
}

// Without a delegate every row is `uniform` tall, so the top is a multiplication; otherwise the
// tree's prefix sum gives it.
int TableView::Section::rowTop(int row) const
{
    if (!asks)
        return rowsTop() + row * uniform;
    return rowsTop() + sumBefore(row);
}

// In `heights`, -1 marks a row not asked yet; it counts as the estimate until askRowHeight stores
// its real value.
int TableView::Section::rowHeight(int row) const
{
    if (!asks)
        return uniform;
    const int h = heights[size_t(row)];
    return h >= 0 ? h : estimate;
}

// Returns the index of the row containing y, measured from the top of the section's rows, or
// `rows` when y is past the last row. A negative y gives row 0, and with a uniform height of 0
// every row is empty, so the answer is `rows`. Example for uniform rows: 44 px rows and y 100 give
// row 2.
int TableView::Section::rowAt(int y) const
{
    if (y < 0)
        return 0;
    if (!asks)
        return uniform > 0 ? qMin(rows, y / uniform) : rows;
    // The most rows from the top whose heights add up to no more than y; each tree step covers `step` rows.
    size_t pos = 0;
    int rest = y;
    // Binary lifting over the tree: start at the largest power of two not above rows and take each
    // span that still fits in what is left of y. Example: heights 44, 60, 44, estimate 44, y 50:
    // rows 0–1 span 16 + 88 = 104, too much; row 0 alone is 44, taken, leaving 6, so row 1 is
    // returned. Zero-height rows always fit, so y lands on the next row with height.
    size_t step = 1;
    while (step * 2 <= size_t(rows))
        step *= 2;
    for (; step > 0; step /= 2) {
        const size_t next = pos + step;
        if (next <= size_t(rows)) {
            // A node's span is its stored difference plus `step` rows at the estimate.
            const int span = tree[next] + int(step) * estimate;
            if (span <= rest) {
                pos = next;
                rest -= span;
            }
        }
    }
    return int(pos);
}

// Builds the tree from `heights` in linear time: each node takes its own row's difference, then
// adds its total into its parent i + lowbit(i), which the loop reaches later. rowsHeight is
// rebuilt the same way, with unasked rows (-1) counting as the estimate.
void TableView::Section::buildTree()
{
    tree.assign(size_t(rows) + 1, 0);
    rowsHeight = rows * estimate;
    for (size_t i = 1; i <= size_t(rows); ++i) {
        const int h = heights[i - 1];
        if (h >= 0) {
            tree[i] += h - estimate;
            rowsHeight += h - estimate;
        }
        const size_t parent = i + (i & (~i + 1));
        if (parent <= size_t(rows))
            tree[parent] += tree[i];
    }
}

// Sets the row count and forgets every height. Without a delegate no per-row data is kept. With
// one, every row is marked unasked and the tree is all zeros, which is exact because unasked rows
// equal the estimate.
void TableView::Section::resetRows(int count)
{
    rows = count;
    if (!asks) {
        heights.clear();
        tree.clear();
        rowsHeight = rows * uniform;
        return;
    }
    heights.assign(size_t(rows), -1);
    tree.assign(size_t(rows) + 1, 0);
    rowsHeight = rows * estimate;
}

// Stores a measured height and adds its change from the old value (the estimate for an unasked
// row) to every tree node covering the row, starting at node row + 1. The height is stored even
// when the change is zero, so the row no longer reads as -1.
void TableView::Section::setHeight(int row, int height)
{
    const int delta = height - rowHeight(row);
    heights[size_t(row)] = height;
    if (!delta)
        return;
    for (size_t i = size_t(row) + 1; i < tree.size(); i += i & (~i + 1))
        tree[i] += delta;
    rowsHeight += delta;
}

// Takes the new rows' indices after insertion, sorted ascending and without duplicates, as
// changeRows gives them; every new row starts unasked.
void TableView::Section::insertRows(const std::vector<int> &sorted)
{
    const int oldRows = rows;
    rows += int(sorted.size());
    if (!asks) {
        rowsHeight = rows * uniform;
        return;
    }
    if (sorted.front() >= oldRows) {
        // Rows added at the end (a further page): each goes on the tree as it is, the rest stays.
        heights.resize(size_t(rows), -1);
        tree.resize(size_t(rows) + 1, 0);
        for (size_t i = size_t(oldRows) + 1; i <= size_t(rows); ++i) {
            // A new row differs by nothing; its node still covers the rows before it in its span.
            const size_t low = i & (~i + 1);
            // Node i covers zero-based rows i - low to i - 1. The new row i - 1 adds nothing, so
            // the node holds the differences of the low - 1 rows before it, taken from prefix sums
            // over nodes already set. Example: i = 6, low = 2: sumBefore(5) - sumBefore(4) is row
            // 4's height, minus one estimate.
            tree[i] = sumBefore(int(i - 1)) - sumBefore(int(i - low)) - int(low - 1) * estimate;
        }
        rowsHeight += int(sorted.size()) * estimate;
        return;
    }
    // For an insertion before the end, old heights are merged with -1 at each new index, and the
    // tree is rebuilt because every node past the first insertion changes.
    std::vector<int> next;
    next.reserve(size_t(rows));
    size_t k = 0;
    size_t old = 0;
    for (int r = 0; r < rows; ++r) {
        if (k < sorted.size() && sorted[k] == r) {
            next.push_back(-1);
            ++k;
        } else {
            next.push_back(old < heights.size() ? heights[old++] : -1);
        }
    }
    heights = std::move(next);
    buildTree();
}

// Takes the removed rows' old indices, sorted ascending and unique. When they form the tail, their
// heights come off rowsHeight before the arrays are cut. Otherwise the kept heights are copied in
// order and the tree is rebuilt.
void TableView::Section::eraseRows(const std::vector<int> &sorted)
{
    const int oldRows = rows;
    rows -= int(sorted.size());
    if (!asks) {
        rowsHeight = rows * uniform;
        return;
    }
    if (sorted.front() == rows && sorted.back() == oldRows - 1) {
        // Rows taken from the end: the tree's first entries stay valid.
        for (int r = rows; r < oldRows; ++r)
            rowsHeight -= rowHeight(r);
        heights.resize(size_t(rows));
        tree.resize(size_t(rows) + 1);
        return;
    }
    std::vector<int> next;
    next.reserve(size_t(rows));
    size_t k = 0;
    for (int r = 0; r < oldRows; ++r) {
        if (k < sorted.size() && sorted[k] == r)
            ++k;
        else
            next.push_back(heights[size_t(r)]);
    }
    heights = std::move(next);
    buildTree();
}

// Scroll bars stay off because scrolling moves child widgets. The DragTracker on the viewport
// feeds press, drag start, move and release to the four drag handlers below, and the section index
// stays hidden until the data source gives titles.
TableView::TableView(Style style, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_style(style)
    , m_separatorColor(kSeparator)
    , m_background(style == Style::Grouped ? kGroupedBackground : kPlainBackground)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_tracker = new DragTracker(viewport(),
        {
            [this](QPoint pos, QWidget *target) { return dragPressed(pos, target); },
            [this](QPoint delta) { return dragShouldBegin(delta); },
            [this](QPoint delta) { dragMoved(delta); },
            [this](QPointF velocity) { dragEnded(velocity); },
        });
    m_sectionIndex = new TableSectionIndex(this);
    m_sectionIndex->hide();
    connect(m_sectionIndex, &TableSectionIndex::titleTouched, this, &TableView::jumpToIndexTitle);
}

TableView::~TableView()
{
    // The data source is often the screen that owns this table and is already half gone.
    m_dataSource = nullptr;
    m_delegate = nullptr;
    // The scroll animation's callbacks capture this table, so it is cancelled before the members
    // they touch go away.
    stopScrollAnimation();
    delete m_tracker;
    // Cells, refresh controls and the rest go while the table is still whole.
    m_visible.clear();
    m_supplements.clear();
    m_pool.clear();
    m_titlePool.clear();
    m_parked.clear();
    // Deletes the direct children of the viewport that are left: pooled and visible cells, title
    // labels, parked views, the delete button and the table header and footer.
    qDeleteAll(viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// The new source is read at once only while the table is shown; otherwise the first query (through
// ensureLoaded) or showEvent loads it.
void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    m_loaded = false;
    if (isVisible())
        reloadData();
}

// A delegate decides whether sections ask row heights or use the uniform one, so a loaded table is
// rebuilt.
void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    if (m_loaded)
        reloadData();
}

// Negative heights become 0. Without a delegate this is every row's height; with one, it is only
// the estimate for sections without rows. It also spaces the filler lines in paintEvent.
void TableView::setRowHeight(int height)
{
    m_rowHeight = qMax(0, height);
    if (m_loaded)
        reloadData();
}

// A negative value leaves no table-wide height, and resolveHeaderHeight falls back to its style
// defaults.
void TableView::setSectionHeaderHeight(int height)
{
    m_sectionHeaderHeight = height;
    if (m_loaded)
        reloadData();
}

// A negative value lets resolveFooterHeight fall back to its style defaults.
void TableView::setSectionFooterHeight(int height)
{
    m_sectionFooterHeight = height;
    if (m_loaded)
        reloadData();
}

// Setting the same view again returns early so it isn't deleted. Otherwise the previous header is
// deleted, and the new one is reparented to the viewport and keeps its own height, which pushes
// every section down in placeSections.
void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeader == view)
        return;
    delete m_tableHeader;
    m_tableHeader = view;
    if (view) {
        keepOwnFrame(view);
        view->setParent(viewport());
        view->show();
    }
    if (m_loaded)
        reloadData();
}

// The footer view is handled like the header view; its presence also turns off the filler lines in
// paintEvent.
void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter == view)
        return;
    delete m_tableFooter;
    m_tableFooter = view;
    if (view) {
        keepOwnFrame(view);
        view->setParent(viewport());
        view->show();
    }
    if (m_loaded)
        reloadData();
    viewport()->update();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    // Cells draw their own separators, so a loaded table reconfigures its visible cells to pick up
    // the new style.
    m_separatorStyle = style;
    if (m_loaded)
        reloadData();
    viewport()->update();
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    if (m_loaded)
        reloadData();
    viewport()->update();
}

void TableView::setSeparatorInset(QMargins inset)
{
    m_separatorInset = inset;
    if (m_loaded)
        reloadData();
    viewport()->update();
}

// Only paintEvent uses this colour, so a repaint is enough.
void TableView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    viewport()->update();
}

// Insets change the scroll range and where pinned headers stop, not the section layout, so visible
// widgets are only repositioned.
void TableView::setContentInset(QMargins inset)
{
    m_contentInset = inset;
    if (m_loaded)
        positionVisible();
}

QMargins TableView::adjustedContentInset() const
{
    // The bottom inset grows by the part of the viewport a visible tab bar covers, so the last row
    // can scroll clear of it; the top inset is used as set.
    QMargins inset = m_contentInset;
    inset.setBottom(inset.bottom() + underTabBar());
    return inset;
}

int TableView::underTabBar() const
{
    // Walks up to the nearest TabBarController ancestor and maps the viewport's bottom into it;
    // the overlap is that bottom minus the tab bar's top, clamped to [0, viewport height].
    // Example: bottom at 800 and tab bar at y 751 give 49. A hidden tab bar, or no such ancestor,
    // gives 0.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (const auto *tabs = qobject_cast<const TabBarController *>(w)) {
            if (tabs->isTabBarHidden())
                return 0;
            const int bottom = viewport()->mapTo(w, QPoint(0, viewport()->height())).y();
            return qBound(0, bottom - tabs->tabBar()->y(), viewport()->height());
        }
    }
    return 0;
}

void TableView::setContentOffset(QPoint offset, bool animated)
{
    // A running scroll animation stops first. The animated case takes 300 ms and ends with
    // didEndScrollingAnimation; only the y of the offset is used.
    stopScrollAnimation();
    if (animated)
        animateOffset(offset.y(), 300, false);
    else
        setOffset(offset.y());
}

QSize TableView::contentSize() const
{
    ensureLoaded();
    // The width is the viewport's; the height covers the table header, all sections and the table
    // footer.
    return QSize(viewport()->width(), m_contentHeight);
}

bool TableView::isDragging() const
{
    // True only during a vertical scroll drag; a row swipe doesn't count.
    return m_dragMode == DragMode::Scroll && m_tracker->isDragging();
}

// Loading and layout

void TableView::ensureLoaded() const
{
    // Queries are const but load lazily, hence the const_cast. With no data source nothing loads,
    // and they see zero sections.
    if (!m_loaded && m_dataSource)
        const_cast<TableView *>(this)->reloadData();
}

void TableView::reloadData()
{
    // Order matters: the swipe, pressed and selected rows name old paths, and every visible cell
    // is recycled before the layout changes so none keeps a stale row. The offset is clamped to
    // the new end except during a drag or scroll animation, which settle it themselves.
    m_loaded = true;
    closeSwipe(false);
    m_pressed.reset();
    m_selected.reset();
    recycleAllVisible();
    rebuildLayout();
    updateSectionIndex();
    if (!isDragging() && !m_scrollAnimation && m_offset > maxOffset())
        m_offset = maxOffset();
    layoutVisible();
    viewport()->update();
    Q_EMIT contentSizeChanged();
}

void TableView::reloadRows(const QList<IndexPath> &indexPaths)
{
    // An unloaded table loads fully instead of reloading single rows.
    if (!m_loaded) {
        ensureLoaded();
        return;
    }
    int firstChanged = int(m_sections.size());
    for (const IndexPath &path : indexPaths) {
        // Invalid paths are skipped; rows of sections without asked heights keep their uniform
        // height and are only rebuilt.
        if (!validPath(path))
            continue;
        Section &sec = m_sections[size_t(path.section)];
        if (!sec.asks)
            continue;
        // Asked again when it is laid out.
        sec.setHeight(path.row, sec.estimate);
        // setHeight has already swapped the old height for the estimate in the tree, so marking
        // the row -1 keeps tree and heights consistent until layoutVisible asks again.
        sec.heights[size_t(path.row)] = -1;
        firstChanged = qMin(firstChanged, path.section);
    }
    // The changed sections keep their own tops, so placing starts at the section after the first
    // one changed.
    if (firstChanged < int(m_sections.size()))
        placeSections(firstChanged + 1);
    std::vector<VisibleRow> kept;
    kept.reserve(m_visible.size());
    for (const VisibleRow &v : m_visible) {
        // Cells of the given rows are dropped so layoutVisible asks the data source for new ones.
        if (indexPaths.contains(v.path))
            recycleCell(v.cell);
        else
            kept.push_back(v);
    }
    m_visible = std::move(kept);
    layoutVisible();
    Q_EMIT contentSizeChanged();
}

void TableView::insertRows(const QList<IndexPath> &indexPaths)
{
    // When changeRows can't shift the layout to match, the whole table is reloaded instead.
    if (!changeRows(indexPaths, true))
        reloadData();
}

void TableView::deleteRows(const QList<IndexPath> &indexPaths)
{
    // When changeRows can't shift the layout to match, the whole table is reloaded instead.
    if (!changeRows(indexPaths, false))
        reloadData();
}

// Shifts what is laid out by the rows gained or lost; false when the data doesn't add up to that, and a
// full reload has to make sense of it.
bool TableView::changeRows(const QList<IndexPath> &indexPaths, bool inserted)
{
    if (!m_loaded || !m_dataSource)
        return false;
    if (indexPaths.isEmpty())
        return true;
    // Only rows may change here; a different section count forces a reload.
    if (m_dataSource->numberOfSections(this) != int(m_sections.size()))
        return false;
    std::vector<std::vector<int>> changed(m_sections.size());
    for (const IndexPath &path : indexPaths) {
        // A path outside the sections or with a negative row makes the caller reload.
        if (path.section < 0 || path.section >= int(m_sections.size()) || path.row < 0)
            return false;
        changed[size_t(path.section)].push_back(path.row);
    }
    int firstChanged = -1;
    for (size_t s = 0; s < changed.size(); ++s) {
        std::vector<int> &rows = changed[s];
        if (rows.empty())
            continue;
        std::sort(rows.begin(), rows.end());
        // Duplicate paths count once.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        const Section &sec = m_sections[s];
        // The data source must already reflect the change. After an insert it reports the old
        // count plus the new rows, and each new index is below that count; after a delete, the old
        // count minus the removed rows, with each index below the old count. Example: 10 rows,
        // inserting 3 and 12, fails if the source reports 12, since 12 is not below 12.
        const int now = qMax(0, m_dataSource->numberOfRows(this, int(s)));
        const int expected = inserted ? sec.rows + int(rows.size()) : sec.rows - int(rows.size());
        const int limit = inserted ? now : sec.rows;
        if (now != expected || rows.back() >= limit)
            return false;
        if (firstChanged < 0)
            firstChanged = int(s);
    }
    if (firstChanged < 0)
        return true;

    // From here the change is applied: any swipe closes and a pressed row loses its highlight,
    // since their paths may move.
    closeSwipe(false);
    if (m_pressed) {
        if (TableViewCell *cell = cellForRow(*m_pressed))
            cell->setHighlighted(false);
        m_pressed.reset();
    }
    // Where an old row is now, or nothing when it went.
    auto moved = [&changed, inserted](const IndexPath &path) -> std::optional<IndexPath> {
        const std::vector<int> &rows = changed[size_t(path.section)];
        if (rows.empty())
            return path;
        int row = path.row;
        // On insert, each new index at or below the row's current value pushes it down one, taken
        // in ascending order. Example: row 3 with 1 and 4 inserted becomes 4, then 5.
        if (inserted) {
            for (int r : rows) {
                if (r <= row)
                    ++row;
            }
        } else {
            // On delete, a removed row yields nothing; any other row moves up by the number of
            // removed rows before it. Example: with {1, 4} removed, row 6 becomes 4.
            const auto it = std::lower_bound(rows.begin(), rows.end(), row);
            if (it != rows.end() && *it == row)
                return std::nullopt;
            row -= int(it - rows.begin());
        }
        return IndexPath { path.section, row };
    };
    // Shifts keep order within a section, so m_visible stays sorted for the merge in layoutVisible
    // and the search in cellForRow.
    std::vector<VisibleRow> kept;
    kept.reserve(m_visible.size());
    for (const VisibleRow &v : m_visible) {
        if (const auto to = moved(v.path))
            kept.push_back(VisibleRow { *to, v.cell });
        else
            recycleCell(v.cell);
    }
    m_visible = std::move(kept);
    if (m_selected)
        m_selected = moved(*m_selected);

    // Section height arrays change only after the cells are remapped; placeSections then moves
    // every section from the first changed one on.
    for (size_t s = 0; s < changed.size(); ++s) {
        if (changed[s].empty())
            continue;
        Section &sec = m_sections[s];
        if (inserted)
            sec.insertRows(changed[s]);
        else
            sec.eraseRows(changed[s]);
    }
    placeSections(firstChanged);
    updateSectionIndex();
    if (!isDragging() && !m_scrollAnimation && m_offset > maxOffset())
        m_offset = maxOffset();
    layoutVisible();
    // A row that became or stopped being the last of its section draws its separator differently.
    refreshVisibleLook();
    viewport()->update();
    Q_EMIT contentSizeChanged();
    return true;
}

void TableView::rebuildLayout()
{
    // Asks the data source for section and row counts, with negative counts taken as zero, and the
    // delegate for header, footer and first-row heights. Other row heights are asked as rows
    // scroll into view.
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSections(this)) : 0;
    m_sections.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        Section &sec = m_sections[size_t(s)];
        sec.header = resolveHeaderHeight(s);
        sec.uniform = m_rowHeight;
        sec.asks = m_delegate != nullptr;
        const int rows = qMax(0, m_dataSource->numberOfRows(this, s));
        // The first row's height stands for the rows not asked yet.
        sec.estimate = sec.asks && rows > 0 ? qMax(0, m_delegate->heightForRow(this, IndexPath { s, 0 })) : m_rowHeight;
        sec.resetRows(rows);
        // heights[0] is set directly, not through setHeight: the tree is all zeros and row 0
        // equals the estimate, so only the row's unasked mark changes.
        if (sec.asks && rows > 0)
            sec.heights[0] = sec.estimate;
        sec.footer = resolveFooterHeight(s);
    }
    placeSections(0);
}

void TableView::placeSections(int from)
{
    // Places section tops from `from` on, starting below the previous section or, for 0, below the
    // table header, and sets the content height including the table footer. Sections before `from`
    // must already be placed.
    int y = from > 0 ? m_sections[size_t(from - 1)].bottom() : (m_tableHeader ? m_tableHeader->height() : 0);
    for (size_t s = size_t(qMax(0, from)); s < m_sections.size(); ++s) {
        m_sections[s].top = y;
        y = m_sections[s].bottom();
    }
    m_contentHeight = y + (m_tableFooter ? m_tableFooter->height() : 0);
}

bool TableView::askRowHeight(int section, int row)
{
    // Asks the delegate once per row and stores negative answers as 0. Returns true only when the
    // section's rows got taller or shorter, meaning everything below them moved.
    Section &sec = m_sections[size_t(section)];
    if (sec.asked(row) || !m_delegate)
        return false;
    const int before = sec.rowsHeight;
    sec.setHeight(row, qMax(0, m_delegate->heightForRow(this, IndexPath { section, row })));
    return sec.rowsHeight != before;
}

int TableView::resolveHeaderHeight(int section)
{
    // A delegate height of 0 or more wins, then a non-negative table-wide height. Otherwise plain
    // style gives 22 with a title and 0 without; grouped gives 38 with a title, 35 for an untitled
    // first section and 17 for other untitled ones.
    const int h = m_delegate ? m_delegate->heightForHeader(this, section) : TableViewDelegate::kAutomatic;
    if (h >= 0)
        return h;
    if (m_sectionHeaderHeight >= 0)
        return m_sectionHeaderHeight;
    const bool titled = !m_dataSource->titleForHeader(this, section).isEmpty();
    if (m_style == Style::Plain)
        return titled ? 22 : 0;
    return titled ? 38 : (section == 0 ? 35 : 17);
}

int TableView::resolveFooterHeight(int section)
{
    // Same order as headers; untitled grouped footers are 17 in every section.
    const int h = m_delegate ? m_delegate->heightForFooter(this, section) : TableViewDelegate::kAutomatic;
    if (h >= 0)
        return h;
    if (m_sectionFooterHeight >= 0)
        return m_sectionFooterHeight;
    const bool titled = !m_dataSource->titleForFooter(this, section).isEmpty();
    if (m_style == Style::Plain)
        return titled ? 22 : 0;
    return titled ? 38 : 17;
}

bool TableView::validPath(const IndexPath &path) const
{
    // Checks against the loaded layout, not against the data source.
    return path.section >= 0 && path.section < int(m_sections.size()) && path.row >= 0
        && path.row < m_sections[size_t(path.section)].rows;
}

int TableView::cellWidth() const
{
    // Cells leave room on the right for the section index while it is shown.
    return viewport()->width() - (m_sectionIndex->isVisibleTo(this) ? TableSectionIndex::kWidth : 0);
}

int TableView::floatingHeaderY(const Section &sec) const
{
    // In plain style a header sticks at the top inset while its section scrolls under it, and is
    // pushed up once the section's end reaches it. Example: top 100, bottom 500, header 22, inset
    // 0: at offset 300 it sits at 300; at offset 490 it stops at 478.
    if (m_style != Style::Plain)
        return sec.top;
    const int pin = m_offset + m_contentInset.top();
    return qMax(sec.top, qMin(pin, sec.bottom() - sec.header));
}

void TableView::layoutVisible()
{
    // Makes the child widgets match the band [m_offset, m_offset + viewport height): asks heights
    // of rows entering it, recycles cells and headers/footers that left it, then creates the ones
    // it lacks. Nothing happens before the first load.
    if (!m_loaded)
        return;
    const int top = m_offset;
    const int bottom = m_offset + viewport()->height();

    std::vector<IndexPath> wanted;
    wanted.reserve(m_visible.size() + 8);
    std::vector<std::pair<int, bool>> wantedSupplements;
    // Sections are ordered by top, so the first one whose bottom lies below the band's top is
    // found by binary search.
    auto first = std::partition_point(
        m_sections.begin(), m_sections.end(), [top](const Section &s) { return s.bottom() <= top; });
    bool resized = false;
    for (auto it = first; it != m_sections.end() && it->top < bottom; ++it) {
        const int s = int(it - m_sections.begin());
        const Section &sec = *it;
        // A plain header is wanted whenever its section meets the band, since it may be pinned; a
        // grouped one only while part of it lies below the band's top.
        if (sec.header > 0 && (m_style == Style::Plain || sec.rowsTop() > top))
            wantedSupplements.emplace_back(s, false);
        bool sectionResized = false;
        // rowTop is read again after each ask, so a row that changed height moves the next ones
        // before they are tested. Rows of height 0 never get a cell.
        for (int r = sec.rowAt(top - sec.rowsTop()); r < sec.rows && sec.rowTop(r) < bottom; ++r) {
            // Asking a row its height moves only the rows below it.
            sectionResized |= askRowHeight(s, r);
            if (sec.rowHeight(r) > 0 && sec.rowTop(r) + sec.rowHeight(r) > top)
                wanted.push_back(IndexPath { s, r });
        }
        if (sectionResized) {
            // Later sections move at once so the loop tests them at their new tops.
            placeSections(s + 1);
            resized = true;
        }
        const int footerTop = sec.rowsTop() + sec.rowsHeight;
        if (sec.footer > 0 && footerTop < bottom && footerTop + sec.footer > top)
            wantedSupplements.emplace_back(s, true);
    }

    // Rows that left go back to the pool first, so the rows that came in can reuse them.
    std::vector<VisibleRow> kept;
    kept.reserve(wanted.size());
    // Both lists are in index-path order, so one pass decides for each old cell whether it stays.
    size_t j = 0;
    for (const VisibleRow &v : m_visible) {
        while (j < wanted.size() && wanted[j] < v.path)
            ++j;
        if (j < wanted.size() && wanted[j] == v.path) {
            kept.push_back(v);
        } else {
            // A swiped row that leaves the band has its swipe closed without animation.
            if (m_swipePath && *m_swipePath == v.path)
                closeSwipe(false);
            recycleCell(v.cell);
        }
    }
    std::vector<Supplement> keptSupplements;
    for (const Supplement &sup : m_supplements) {
        const bool stays
            = std::find(wantedSupplements.begin(), wantedSupplements.end(), std::make_pair(sup.section, sup.footer))
            != wantedSupplements.end();
        if (stays)
            keptSupplements.push_back(sup);
        else
            recycleSupplement(sup);
    }
    m_visible = kept;
    m_supplements = keptSupplements;

    bool added = false;
    std::vector<VisibleRow> next;
    next.reserve(wanted.size());
    size_t k = 0;
    for (const IndexPath &path : wanted) {
        if (k < kept.size() && kept[k].path == path) {
            next.push_back(kept[k++]);
            continue;
        }
        // New cells come from the data source, which may take one back from the pool through
        // dequeueReusableCell. A null answer is replaced by a blank cell with a warning so the row
        // still has a widget.
        TableViewCell *cell = m_dataSource ? m_dataSource->cellForRow(this, path) : nullptr;
        if (!cell) {
            qWarning("TableView: no cell for row (%d, %d)", path.section, path.row);
            cell = new TableViewCell;
        }
        if (cell->parentWidget() != viewport())
            cell->setParent(viewport());
        restoreUpdates(cell);
        configureCell(cell, path);
        next.push_back(VisibleRow { path, cell });
        added = true;
    }
    m_visible = std::move(next);

    for (const std::pair<int, bool> &want : wantedSupplements) {
        const bool present = std::any_of(m_supplements.begin(), m_supplements.end(),
            [&want](const Supplement &sup) { return sup.section == want.first && sup.footer == want.second; });
        if (!present) {
            m_supplements.push_back(obtainSupplement(want.first, want.second));
            added = true;
        }
    }
    // Newly shown widgets stack above the rest, so headers and footers are raised again to let
    // pinned ones cover rows, and the delete button goes back under its row's cell.
    if (added) {
        for (const Supplement &sup : m_supplements) {
            if (sup.view)
                sup.view->raise();
        }
        if (m_deleteButton && m_swipePath) {
            if (TableViewCell *cell = cellForRow(*m_swipePath))
                m_deleteButton->stackUnder(cell);
        }
    }
    // Everything is positioned last; a change in heights also repaints and reports the new content
    // size.
    positionVisible();
    if (resized) {
        viewport()->update();
        Q_EMIT contentSizeChanged();
    }
}

void TableView::positionVisible()
{
    // Content positions become viewport positions by subtracting m_offset. The swiped row is
    // shifted left by m_swipeShift, the table header scrolls with the content and the table footer
    // sits at the content's end.
    const int width = cellWidth();
    for (const VisibleRow &v : m_visible) {
        const Section &sec = m_sections[size_t(v.path.section)];
        const int x = (m_swipePath && *m_swipePath == v.path) ? m_swipeShift : 0;
        v.cell->setGeometry(x, sec.rowTop(v.path.row) - m_offset, width, sec.rowHeight(v.path.row));
    }
    for (const Supplement &sup : m_supplements) {
        if (!sup.view)
            continue;
        const Section &sec = m_sections[size_t(sup.section)];
        if (sup.footer)
            sup.view->setGeometry(0, sec.rowsTop() + sec.rowsHeight - m_offset, width, sec.footer);
        else
            sup.view->setGeometry(0, floatingHeaderY(sec) - m_offset, width, sec.header);
    }
    if (m_tableHeader)
        m_tableHeader->setGeometry(0, -m_offset, width, m_tableHeader->height());
    if (m_tableFooter)
        m_tableFooter->setGeometry(
            0, m_contentHeight - m_tableFooter->height() - m_offset, width, m_tableFooter->height());
    if (m_deleteButton && m_swipePath) {
        const QRect row = rectForRow(*m_swipePath);
        m_deleteButton->setGeometry(width - kDeleteButtonWidth, row.y() - m_offset, kDeleteButtonWidth, row.height());
    }
}

void TableView::configureCell(TableViewCell *cell, const IndexPath &path)
{
    // Grouped sections draw the last row's separator full width and flag the first row. The
    // editing look applies only to rows the data source lets be edited. The highlight is cleared
    // directly and selection is set without animation, so a reused cell shows nothing from its old
    // row.
    const Section &sec = m_sections[size_t(path.section)];
    const bool lines = m_separatorStyle == SeparatorStyle::SingleLine;
    const bool grouped = m_style == Style::Grouped;
    const bool last = path.row == sec.rows - 1;
    cell->applyTableLook(lines, m_separatorColor, (grouped && last) ? QMargins() : m_separatorInset,
        grouped && path.row == 0, m_editing && canEdit(path));
    cell->m_highlighted = false;
    cell->setSelected(m_selected && *m_selected == path, false);
    cell->setGeometry(0, sec.rowTop(path.row) - m_offset, cellWidth(), sec.rowHeight(path.row));
    // The delegate sees the cell after its geometry is set and before it is laid out and shown.
    if (m_delegate)
        m_delegate->willDisplayCell(this, cell, path);
    cell->layoutIfNeeded();
    cell->show();
}

void TableView::recycleCell(TableViewCell *cell)
{
    // Hidden cells go to a pool per reuse identifier. A cell without an identifier, or one whose
    // pool already holds 32, is deleted later; a cell already in its pool stays there, so it is
    // never pooled twice.
    if (!cell)
        return;
    cell->hide();
    const QString id = cell->reuseIdentifier();
    auto &pool = m_pool[id];
    if (id.isEmpty() || pool.size() >= kPoolLimit || pool.contains(cell)) {
        if (!pool.contains(cell))
            cell->deleteLater();
        return;
    }
    pool.append(cell);
}

void TableView::recycleAllVisible()
{
    // Used before a full relayout: every cell and header/footer view goes back to its pool or
    // park.
    for (const VisibleRow &v : m_visible)
        recycleCell(v.cell);
    m_visible.clear();
    for (const Supplement &sup : m_supplements)
        recycleSupplement(sup);
    m_supplements.clear();
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    // Takes the most recently pooled cell for the identifier and lets it reset itself; returns
    // null when none is pooled, and the data source then makes a new one.
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    TableViewCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

TableView::Supplement TableView::obtainSupplement(int section, bool footer)
{
    // Gets the widget for a section header or footer: a delegate view first, otherwise a pooled or
    // new QLabel with the data source's title, styled by table style. With neither, the Supplement
    // has no view and nothing is drawn.
    Supplement sup;
    sup.section = section;
    sup.footer = footer;
    QWidget *view = nullptr;
    if (m_delegate)
        view = footer ? m_delegate->viewForFooter(this, section) : m_delegate->viewForHeader(this, section);
    if (view) {
        // The parked list is walked backwards so removals skip nothing. The view being reused
        // leaves it, and parked entries that are null or that served this same slot are dropped,
        // since the delegate now gives a view for that slot.
        for (int i = m_parked.size() - 1; i >= 0; --i) {
            const Supplement &parked = m_parked.at(i);
            if (parked.view == view) {
                m_parked.removeAt(i);
            } else if (!parked.view || (parked.section == section && parked.footer == footer)) {
                if (parked.view)
                    parked.view->deleteLater();
                m_parked.removeAt(i);
            }
        }
        if (view->parentWidget() != viewport())
            view->setParent(viewport());
        restoreUpdates(view);
        view->show();
        sup.view = view;
        return sup;
    }
    const QString title = m_dataSource
        ? (footer ? m_dataSource->titleForFooter(this, section) : m_dataSource->titleForHeader(this, section))
        : QString();
    if (title.isEmpty())
        return sup;
    QLabel *label = m_titlePool.isEmpty() ? new QLabel(viewport()) : m_titlePool.takeLast();
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    // Plain headers are bold, vertically centred and filled with a grey band; grouped titles sit
    // at the bottom of a header or the top of a footer, 6 px from the rows.
    if (m_style == Style::Plain) {
        label->setFont(Font::boldSystem(14));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(15, 0, 15, 0);
        label->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, kPlainHeaderBackground);
        pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    } else {
        label->setFont(Font::system(13));
        label->setAlignment(Qt::AlignLeft | (footer ? Qt::AlignTop : Qt::AlignBottom));
        label->setContentsMargins(15, footer ? 6 : 0, 15, footer ? 0 : 6);
        label->setAutoFillBackground(false);
        pal.setColor(QPalette::WindowText, kGroupedTitle);
    }
    label->setPalette(pal);
    label->setText(title);
    label->show();
    sup.view = label;
    // `ours` sends the label back to the title pool rather than parking it.
    sup.ours = true;
    return sup;
}

void TableView::recycleSupplement(const Supplement &sup)
{
    // Delegate views are parked rather than deleted, since the delegate may hand the same widget
    // back; past 32, the oldest parked view is deleted.
    if (!sup.view)
        return;
    sup.view->hide();
    if (sup.ours) {
        m_titlePool.append(static_cast<QLabel *>(sup.view.data()));
        return;
    }
    m_parked.append(sup);
    if (m_parked.size() > kParkedLimit) {
        if (QWidget *oldest = m_parked.takeFirst().view)
            oldest->deleteLater();
    }
}

// Queries

int TableView::numberOfSections() const
{
    ensureLoaded();
    return int(m_sections.size());
}

int TableView::numberOfRows(int section) const
{
    ensureLoaded();
    // Out-of-range sections have 0 rows.
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].rows;
}

TableViewCell *TableView::cellForRow(const IndexPath &indexPath) const
{
    ensureLoaded();
    // m_visible is sorted by index path, so the search is logarithmic; rows not on screen give
    // null.
    auto it = std::lower_bound(m_visible.begin(), m_visible.end(), indexPath,
        [](const VisibleRow &v, const IndexPath &p) { return v.path < p; });
    return (it != m_visible.end() && it->path == indexPath) ? it->cell : nullptr;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    ensureLoaded();
    QList<TableViewCell *> cells;
    cells.reserve(qsizetype(m_visible.size()));
    for (const VisibleRow &v : m_visible)
        cells.append(v.cell);
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    ensureLoaded();
    QList<IndexPath> paths;
    paths.reserve(qsizetype(m_visible.size()));
    for (const VisibleRow &v : m_visible)
        paths.append(v.path);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    // Only visible cells are searched and nothing loads; a pooled cell gives no path.
    for (const VisibleRow &v : m_visible) {
        if (v.cell == cell)
            return v.path;
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAt(QPoint contentPoint) const
{
    // Takes a point in content coordinates (a viewport point plus m_offset). Points over a section
    // header or footer, the table header or footer, or past the content give nothing.
    ensureLoaded();
    const int y = contentPoint.y();
    auto it
        = std::partition_point(m_sections.begin(), m_sections.end(), [y](const Section &s) { return s.bottom() <= y; });
    if (it == m_sections.end() || it->top > y)
        return std::nullopt;
    const int rel = y - it->rowsTop();
    if (rel < 0 || rel >= it->rowsHeight)
        return std::nullopt;
    const int row = it->rowAt(rel);
    if (row >= it->rows)
        return std::nullopt;
    return IndexPath { int(it - m_sections.begin()), row };
}

QRect TableView::rectForRow(const IndexPath &indexPath) const
{
    // Row, header, footer and section rects are in content coordinates; subtract m_offset for
    // viewport positions. Invalid paths give an empty rect.
    ensureLoaded();
    if (!validPath(indexPath))
        return {};
    const Section &sec = m_sections[size_t(indexPath.section)];
    return QRect(0, sec.rowTop(indexPath.row), cellWidth(), sec.rowHeight(indexPath.row));
}

QRect TableView::rectForHeader(int section) const
{
    ensureLoaded();
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &sec = m_sections[size_t(section)];
    return QRect(0, sec.top, cellWidth(), sec.header);
}

QRect TableView::rectForFooter(int section) const
{
    ensureLoaded();
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &sec = m_sections[size_t(section)];
    return QRect(0, sec.rowsTop() + sec.rowsHeight, cellWidth(), sec.footer);
}

QRect TableView::rectForSection(int section) const
{
    ensureLoaded();
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &sec = m_sections[size_t(section)];
    return QRect(0, sec.top, cellWidth(), sec.bottom() - sec.top);
}

QWidget *TableView::headerView(int section) const
{
    // Only headers on screen are found; a section scrolled away gives null, and so does a header
    // slot with no view.
    for (const Supplement &sup : m_supplements) {
        if (sup.section == section && !sup.footer)
            return sup.view;
    }
    return nullptr;
}

QWidget *TableView::footerView(int section) const
{
    for (const Supplement &sup : m_supplements) {
        if (sup.section == section && sup.footer)
            return sup.view;
    }
    return nullptr;
}

QStringList TableView::sectionIndexTitles() const
{
    ensureLoaded();
    return m_sectionIndex->titles();
}

// Selection

void TableView::selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    // Selecting from code changes cell looks without calling the delegate, and the cells change
    // without animation; `animated` only reaches scrollToRow.
    ensureLoaded();
    if (!validPath(indexPath))
        return;
    if (m_selected && *m_selected != indexPath) {
        if (TableViewCell *old = cellForRow(*m_selected))
            old->setSelected(false, false);
    }
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRow(indexPath))
        cell->setSelected(true, false);
    if (position != ScrollPosition::None)
        scrollToRow(indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath &indexPath, bool animated)
{
    // Only the selected row can be deselected; here the cell gets the animated flag.
    if (!m_selected || *m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell *cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

// Scrolling

int TableView::minOffset() const
{
    // Content can be pulled down so its top shows below the top inset.
    return -m_contentInset.top();
}

int TableView::maxOffset() const
{
    // Example: content 1000, bottom inset 0 plus 49 under a tab bar, viewport 600: the largest
    // offset is 449. Content shorter than the viewport can't scroll past minOffset.
    return qMax(minOffset(), m_contentHeight + adjustedContentInset().bottom() - viewport()->height());
}

void TableView::setOffset(int offset)
{
    // Re-lays visible widgets and emits didScroll. Plain tables without a footer view also
    // repaint, because the filler lines in paintEvent move with the offset.
    if (offset == m_offset)
        return;
    m_offset = offset;
    layoutVisible();
    if (m_style == Style::Plain && !m_tableFooter)
        viewport()->update();
    Q_EMIT didScroll();
}

void TableView::animateOffset(int target, int ms, bool decelerating)
{
    // Scrolls from the current offset to target over ms along an OutCubic curve. At the end it
    // emits didEndDecelerating for flings and bounce-backs and didEndScrollingAnimation otherwise;
    // m_decelerating lets a press stop a fling.
    stopScrollAnimation();
    const int from = m_offset;
    m_decelerating = decelerating;
    m_scrollAnimation = Animations::animate(
        this, ms, [this, from, target](qreal t) { setOffset(from + qRound((target - from) * t)); },
        [this, decelerating]() {
            m_scrollAnimation = 0;
            m_decelerating = false;
            if (decelerating)
                Q_EMIT didEndDecelerating();
            else
                Q_EMIT didEndScrollingAnimation();
        },
        QEasingCurve::OutCubic);
}

void TableView::stopScrollAnimation()
{
    Animations::cancel(m_scrollAnimation);
    m_scrollAnimation = 0;
    m_decelerating = false;
}

void TableView::scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    // With None, a fully visible row stays put, and any other row scrolls to the nearer edge.
    // Targets are clamped to the scroll range. Example for Middle: a 44 px row at 1000 in a 600 px
    // viewport gives 1022 - 300 = 722.
    ensureLoaded();
    if (!validPath(indexPath))
        return;
    const QRect row = rectForRow(indexPath);
    const int height = viewport()->height();
    const int bottomInset = adjustedContentInset().bottom();
    const int visibleTop = m_offset + m_contentInset.top();
    const int visibleBottom = m_offset + height - bottomInset;
    if (position == ScrollPosition::None) {
        // QRect::bottom() is the row's last pixel, so this means the row ends inside the visible
        // band.
        if (row.top() >= visibleTop && row.bottom() < visibleBottom)
            return;
        position = row.top() < visibleTop ? ScrollPosition::Top : ScrollPosition::Bottom;
    }
    int target = m_offset;
    switch (position) {
    case ScrollPosition::Top:
        target = row.top() - m_contentInset.top();
        break;
    case ScrollPosition::Middle:
        target = row.top() + row.height() / 2 - height / 2;
        break;
    case ScrollPosition::Bottom:
        target = row.top() + row.height() - height + bottomInset;
        break;
    case ScrollPosition::None:
        break;
    }
    setContentOffset(QPoint(0, qBound(minOffset(), target, maxOffset())), animated);
}

// Mouse and wheel

bool TableView::dragPressed(QPoint pos, QWidget *target)
{
    // Called on press, before any drag. Returns true when the press was used here: closing an open
    // swipe, opening the delete control from the editing area of an editable row, or stopping a
    // fling. A press on the delete button leaves the swipe open so the click can reach it.
    m_pressPos = pos;
    if (m_swipePath) {
        if (m_deleteButton && (target == m_deleteButton || m_deleteButton->isAncestorOf(target)))
            return false;
        closeSwipe(true);
        return true;
    }
    if (m_editing) {
        const auto path = indexPathForRowAt(pos + QPoint(0, m_offset));
        // In editing mode, a press left of kEditingIndent on an editable row opens its delete
        // button.
        if (path && pos.x() < TableViewCell::kEditingIndent && canEdit(*path)) {
            openSwipe(*path, true);
            return true;
        }
    }
    if (m_decelerating) {
        // A finger on a moving list stops it, and that touch selects nothing.
        stopScrollAnimation();
        setOffset(qBound(minOffset(), m_offset, maxOffset()));
        Q_EMIT didEndDecelerating();
        return true;
    }
    return false;
}

bool TableView::dragShouldBegin(QPoint delta)
{
    // Decides what a drag is once it starts: a mostly vertical drag scrolls if scrolling is
    // enabled, and a leftward one on an editable row outside editing mode swipes that row;
    // anything else gives false. When a drag begins, a pressed row loses its highlight so release
    // won't select it.
    if (qAbs(delta.y()) >= qAbs(delta.x())) {
        if (!m_scrollEnabled)
            return false;
        if (m_pressed) {
            if (TableViewCell *cell = cellForRow(*m_pressed))
                cell->setHighlighted(false);
            m_pressed.reset();
        }
        stopScrollAnimation();
        m_dragMode = DragMode::Scroll;
        m_dragStartOffset = m_offset;
        Q_EMIT willBeginDragging();
        return true;
    }
    if (delta.x() < 0 && !m_editing) {
        const auto path = indexPathForRowAt(m_pressPos + QPoint(0, m_offset));
        if (path && canEdit(*path)) {
            if (m_pressed) {
                if (TableViewCell *cell = cellForRow(*m_pressed))
                    cell->setHighlighted(false);
                m_pressed.reset();
            }
            // Dragging the row already swiped continues from its current shift; any other row
            // first closes the old swipe.
            if (!m_swipePath || *m_swipePath != *path) {
                closeSwipe(false);
                beginSwipe(*path);
            }
            Animations::cancel(m_swipeAnimation);
            m_swipeAnimation = 0;
            m_swipeStartShift = m_swipeShift;
            m_dragMode = DragMode::Swipe;
            return true;
        }
    }
    return false;
}

void TableView::dragMoved(QPoint delta)
{
    if (m_dragMode == DragMode::Scroll) {
        // The offset follows the finger from where the drag began. Example: lo 0 and the finger 40
        // past it give -20; with bounces off it stays at 0.
        int offset = m_dragStartOffset - delta.y();
        const int lo = minOffset();
        const int hi = maxOffset();
        // Past either end the list follows the finger at half speed.
        if (offset < lo)
            offset = m_bounces ? lo - (lo - offset) / 2 : lo;
        else if (offset > hi)
            offset = m_bounces ? hi + (offset - hi) / 2 : hi;
        setOffset(offset);
    } else if (m_dragMode == DragMode::Swipe) {
        // The row moves left at most the delete button's width and never right of its place.
        setSwipeShift(qBound(-kDeleteButtonWidth, m_swipeStartShift + delta.x(), 0));
    }
}

void TableView::dragEnded(QPointF velocity)
{
    // On release, a scroll past either end springs back over 300 ms. Otherwise a vertical speed
    // above 0.3 flings, moving the offset by 400 times the speed over 600 ms: a speed of 2 lowers
    // it by 800, clamped. A swipe opens if dragged past half the button or released moving left
    // faster than 0.3; otherwise it closes.
    const DragMode mode = m_dragMode;
    m_dragMode = DragMode::None;
    if (mode == DragMode::Scroll) {
        const bool outside = m_offset < minOffset() || m_offset > maxOffset();
        const bool fling = !outside && qAbs(velocity.y()) > 0.3;
        // The flag tells listeners whether the list keeps moving after release.
        Q_EMIT didEndDragging(outside || fling);
        // Listeners (a refresh header) may have changed the insets.
        const int lo = minOffset();
        const int hi = maxOffset();
        if (m_offset < lo || m_offset > hi)
            animateOffset(qBound(lo, m_offset, hi), 300, true);
        else if (fling)
            animateOffset(qBound(lo, m_offset - int(velocity.y() * 400), hi), 600, true);
        else if (outside)
            Q_EMIT didEndDecelerating();
    } else if (mode == DragMode::Swipe && m_swipePath) {
        if (m_swipeShift < -kDeleteButtonWidth / 2 || velocity.x() < -0.3)
            openSwipe(*m_swipePath, true);
        else
            closeSwipe(true);
    }
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    // Presses are always accepted so they don't reach parent widgets. A left press on a row, with
    // selection allowed and outside editing mode, highlights the row until release.
    event->accept();
    if (event->button() != Qt::LeftButton || !m_allowsSelection || m_editing)
        return;
    const auto path = indexPathForRowAt(event->position().toPoint() + QPoint(0, m_offset));
    if (!path)
        return;
    m_pressed = path;
    if (TableViewCell *cell = cellForRow(*path))
        cell->setHighlighted(true);
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Selects only when released over the same row that was pressed. A different row selected
    // before is deselected, with its delegate call, before the new one is selected and reported.
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    const IndexPath pressed = *m_pressed;
    m_pressed.reset();
    if (TableViewCell *cell = cellForRow(pressed))
        cell->setHighlighted(false);
    const auto path = indexPathForRowAt(event->position().toPoint() + QPoint(0, m_offset));
    if (!path || *path != pressed)
        return;
    if (m_selected && *m_selected != pressed) {
        const IndexPath old = *m_selected;
        m_selected.reset();
        if (TableViewCell *cell = cellForRow(old))
            cell->setSelected(false);
        if (m_delegate)
            m_delegate->didDeselectRow(this, old);
    }
    m_selected = pressed;
    if (TableViewCell *cell = cellForRow(pressed))
        cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRow(this, pressed);
}

void TableView::wheelEvent(QWheelEvent *event)
{
    // Pixel deltas are used as they come; otherwise one 120-unit notch scrolls kWheelStep pixels,
    // so 240 units move 96. The target is clamped to the scroll range, and a wheel that can't move
    // the offset is ignored.
    int dy = event->pixelDelta().y();
    if (!dy)
        dy = event->angleDelta().y() * kWheelStep / 120;
    const int target = qBound(minOffset(), m_offset - dy, maxOffset());
    if (!m_scrollEnabled || !dy || isDragging() || target == m_offset) {
        // Lets an enclosing scroller have it.
        event->ignore();
        return;
    }
    event->accept();
    closeSwipe(true);
    stopScrollAnimation();
    setOffset(target);
}

// Deleting

bool TableView::canEdit(const IndexPath &path) const
{
    // A row is editable only with a data source, a valid path and the source's consent.
    return m_dataSource && validPath(path) && m_dataSource->canEditRow(const_cast<TableView *>(this), path);
}

std::optional<IndexPath> TableView::indexPathShowingDelete() const
{
    // A swiped row counts only once openSwipe has run, not while it is still being dragged.
    if (m_swipePath && m_swipeOpen)
        return m_swipePath;
    return std::nullopt;
}

void TableView::beginSwipe(const IndexPath &path)
{
    // Creates the delete button on first use, then titles it for the row and places it at the
    // row's right end under the cell, so the cell slides left to reveal it. The swipe starts
    // closed at shift 0.
    if (!m_deleteButton) {
        m_deleteButton = new QPushButton(viewport());
        m_deleteButton->setFont(Font::system(17));
        m_deleteButton->setFocusPolicy(Qt::NoFocus);
        m_deleteButton->setStyleSheet(
            QStringLiteral("QPushButton { background: #FF3B30; color: white; border: none; }"));
        connect(m_deleteButton, &QPushButton::clicked, this, &TableView::commitSwipe);
    }
    m_deleteButton->setText(m_dataSource ? m_dataSource->titleForDeleteConfirmation(this, path) : QString());
    m_swipePath = path;
    m_swipeShift = 0;
    const QRect row = rectForRow(path);
    m_deleteButton->setGeometry(cellWidth() - kDeleteButtonWidth, row.y() - m_offset, kDeleteButtonWidth, row.height());
    m_deleteButton->show();
    if (TableViewCell *cell = cellForRow(path))
        m_deleteButton->stackUnder(cell);
}

void TableView::openSwipe(const IndexPath &path, bool animated)
{
    // Animates the shift to minus the button width over 200 ms, or no time when not animated,
    // starting wherever the row is now.
    if (!m_swipePath || *m_swipePath != path) {
        closeSwipe(false);
        beginSwipe(path);
    }
    Animations::cancel(m_swipeAnimation);
    m_swipeOpen = true;
    const int from = m_swipeShift;
    m_swipeAnimation = Animations::animate(
        this, animated ? 200 : 0,
        [this, from](qreal t) { setSwipeShift(from + qRound((-kDeleteButtonWidth - from) * t)); },
        [this]() { m_swipeAnimation = 0; }, QEasingCurve::OutCubic);
}

void TableView::closeSwipe(bool animated)
{
    // Slides the row back to 0. m_swipeOpen drops at once; the swipe path is cleared and the
    // button hidden only when that animation finishes.
    if (!m_swipePath)
        return;
    Animations::cancel(m_swipeAnimation);
    m_swipeAnimation = 0;
    m_swipeOpen = false;
    const int from = m_swipeShift;
    m_swipeAnimation = Animations::animate(
        this, animated ? 200 : 0, [this, from](qreal t) { setSwipeShift(from - qRound(from * t)); },
        [this]() {
            m_swipeAnimation = 0;
            m_swipePath.reset();
            m_swipeShift = 0;
            if (m_deleteButton)
                m_deleteButton->hide();
        },
        QEasingCurve::OutCubic);
}

void TableView::setSwipeShift(int shift)
{
    // Moves only the cell; positionVisible applies the same shift when rows are laid out again.
    m_swipeShift = shift;
    if (!m_swipePath)
        return;
    if (TableViewCell *cell = cellForRow(*m_swipePath))
        cell->move(shift, cell->y());
}

void TableView::commitSwipe()
{
    if (!m_swipePath)
        return;
    // The path is saved before closing the swipe, and the data source is told after.
    const IndexPath path = *m_swipePath;
    closeSwipe(false);
    if (m_dataSource)
        m_dataSource->commitDelete(this, path);
}

void TableView::setEditing(bool editing, bool)
{
    // Entering or leaving editing closes any swipe, drops a pressed row and restyles visible
    // cells; the second argument isn't used.
    if (m_editing == editing)
        return;
    closeSwipe(false);
    m_editing = editing;
    if (m_pressed) {
        if (TableViewCell *cell = cellForRow(*m_pressed))
            cell->setHighlighted(false);
        m_pressed.reset();
    }
    refreshVisibleLook();
}

void TableView::refreshVisibleLook()
{
    // Re-applies separator, first-row and editing looks to visible cells without reconfiguring
    // them, for when editing mode changes or a row becomes or stops being the last of its section.
    const bool lines = m_separatorStyle == SeparatorStyle::SingleLine;
    for (const VisibleRow &v : m_visible) {
        const Section &sec = m_sections[size_t(v.path.section)];
        const bool last = v.path.row == sec.rows - 1;
        const bool grouped = m_style == Style::Grouped;
        v.cell->applyTableLook(lines, m_separatorColor, (grouped && last) ? QMargins() : m_separatorInset,
            grouped && v.path.row == 0, m_editing && canEdit(v.path));
    }
}

// Section index

void TableView::updateSectionIndex()
{
    // The index covers the table's right edge at full height, shows only when the data source
    // gives titles, and is raised so cells don't cover it.
    const QStringList titles = m_dataSource ? m_dataSource->sectionIndexTitles(this) : QStringList();
    m_sectionIndex->setTitles(titles);
    m_sectionIndex->setGeometry(width() - TableSectionIndex::kWidth, 0, TableSectionIndex::kWidth, height());
    m_sectionIndex->setVisible(!titles.isEmpty());
    m_sectionIndex->raise();
}

void TableView::jumpToIndexTitle(int index, const QString &title)
{
    // Scrolls without animation so the section's top sits just under the top inset; a section out
    // of range does nothing.
    if (!m_dataSource)
        return;
    const int section = m_dataSource->sectionForSectionIndexTitle(this, title, index);
    if (section < 0 || section >= int(m_sections.size()))
        return;
    stopScrollAnimation();
    closeSwipe(false);
    setOffset(qBound(minOffset(), m_sections[size_t(section)].top - m_contentInset.top(), maxOffset()));
}

// Events

void TableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The section index follows every resize, while layout waits for the first load.
    m_sectionIndex->setGeometry(width() - TableSectionIndex::kWidth, 0, TableSectionIndex::kWidth, height());
    if (!m_loaded)
        return;
    if (viewport()->width() != m_lastWidth) {
        // Heights may follow the width.
        m_lastWidth = viewport()->width();
        rebuildLayout();
        Q_EMIT contentSizeChanged();
    }
    // A height change only changes the visible band.
    layoutVisible();
}

void TableView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // The first show loads a data source set while the table was hidden.
    if (!m_loaded && m_dataSource) {
        reloadData();
        return;
    }
    // Re-enables updates on children that took the disabled state while the table was hidden, as
    // restoreUpdates explains.
    const auto children = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        restoreUpdates(child);
}

// Qt renders a hidden table (for a graphics effect on an ancestor) by first sending its pending resize with updates
// switched off on the table and its viewport for that moment. Rows laid out then take that state from the viewport
// and keep it after Qt switches the viewport back on, so they would never paint again.
void TableView::restoreUpdates(QWidget *view)
{
    // Only the inherited state is undone: a widget with updates switched off on purpose
    // (WA_ForceUpdatesDisabled) is left alone, and nothing changes while the viewport itself is
    // still off.
    if (viewport()->updatesEnabled() && view->testAttribute(Qt::WA_UpdatesDisabled)
        && !view->testAttribute(Qt::WA_ForceUpdatesDisabled))
        view->setUpdatesEnabled(true);
}

void TableView::paintEvent(QPaintEvent *)
{
    // Only the background and filler lines are painted here; cells and header/footer views paint
    // themselves.
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_background);
    // Empty rows under a short plain list still show their lines, unless a footer view ends the list.
    if (m_style != Style::Plain || m_separatorStyle != SeparatorStyle::SingleLine || m_tableFooter || m_rowHeight <= 0)
        return;
    const int width = cellWidth();
    // Each line falls on the last pixel of an imaginary m_rowHeight row after the content's end.
    // Example: content 200, offset 0, rows 44: lines at 243, 287 and on to the viewport's bottom;
    // lines above the viewport are skipped.
    for (int y = m_contentHeight - m_offset + m_rowHeight - 1; y < viewport()->height(); y += m_rowHeight) {
        if (y >= 0)
            p.fillRect(m_separatorInset.left(), y, width - m_separatorInset.left() - m_separatorInset.right(), 1,
                m_separatorColor);
    }
}
