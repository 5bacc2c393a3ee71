#pragma once

#include "ui/IndexPath.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <optional>
#include <vector>

class DragTracker;
class QLabel;
class QPushButton;
class TableSectionIndex;

// A list of rows in sections, scrolled by wheel or by dragging. Only the rows on screen exist as
// widgets: cells leaving the screen go back to a pool by reuse identifier and come out again through
// dequeueReusableCell(). Positions are in content coordinates (0 at the top of the table header view)
// unless said otherwise.
class TableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }

    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate);

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    // TableViewDelegate::kAutomatic (the default): the style's own heights.
    int sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(int height);
    int sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(int height);

    // Views above the first and below the last section, as high as they are when set. The table takes them.
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget *view);

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    QMargins separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(QMargins inset);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Extra scrollable room above and below the content (top and bottom are used).
    QMargins contentInset() const { return m_contentInset; }
    void setContentInset(QMargins inset);
    // The content inset plus, at the bottom, the part of the table that runs on under a shown tab bar: the last
    // rows scroll clear of the bar, as on the phone.
    QMargins adjustedContentInset() const;
    // The content point at the viewport's top left corner; x is always 0.
    QPoint contentOffset() const { return QPoint(0, m_offset); }
    void setContentOffset(QPoint offset, bool animated = false);
    QSize contentSize() const;
    bool isDragging() const;
    bool isDecelerating() const { return m_decelerating; }

    void reloadData();
    // Asks the data source again for these rows and the delegate for their heights.
    void reloadRows(const QList<IndexPath> &indexPaths);
    // After the data has gained (paths as they are now) or lost (paths as they were) these rows. The cost follows
    // the rows changed: rows already on screen keep their cells, and only rows coming on screen are asked for.
    void insertRows(const QList<IndexPath> &indexPaths);
    void deleteRows(const QList<IndexPath> &indexPaths);

    int numberOfSections() const;
    int numberOfRows(int section) const;

    // A cell from the pool, or nullptr when none with this identifier is free.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    // The cell of a row on screen, else nullptr.
    TableViewCell *cellForRow(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    std::optional<IndexPath> indexPathForRowAt(QPoint contentPoint) const;
    QRect rectForRow(const IndexPath &indexPath) const;
    QRect rectForHeader(int section) const;
    QRect rectForFooter(int section) const;
    QRect rectForSection(int section) const;
    // The header or footer view of a section on screen, else nullptr.
    QWidget *headerView(int section) const;
    QWidget *footerView(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position);
    void deselectRow(const IndexPath &indexPath, bool animated);

    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);
    // The row whose delete button shows, after a swipe or a tap on its editing control.
    std::optional<IndexPath> indexPathShowingDelete() const;

    QStringList sectionIndexTitles() const;
    TableSectionIndex *sectionIndex() const { return m_sectionIndex; }

    static constexpr int kDeleteButtonWidth = 80;

Q_SIGNALS:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    void contentSizeChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Row heights come from the delegate when there is one, asked as each row is first laid out and kept until
    // the rows are reloaded; a row not asked yet counts with the section's estimate (its first row's height).
    struct Section {
        int top = 0;
        int header = 0;
        int rows = 0;
        int uniform = 0; // every row's height when there is no delegate
        bool asks = false; // heights from the delegate
        int estimate = 0;
        std::vector<int> heights; // asked heights, -1 where not asked yet
        std::vector<int> tree; // Fenwick tree over each height's difference from the estimate, from index 1
        int rowsHeight = 0;
        int footer = 0;
        int rowsTop() const { return top + header; }
        int bottom() const { return top + header + rowsHeight + footer; }
        int rowTop(int row) const;
        int rowHeight(int row) const;
        int rowAt(int y) const; // first row whose bottom is below y (relative to rowsTop)
        bool asked(int row) const { return !asks || heights[size_t(row)] >= 0; }
        void resetRows(int count); // every row not asked yet
        void setHeight(int row, int height);
        void insertRows(const std::vector<int> &sortedRows); // rows as they are after the insertion
        void eraseRows(const std::vector<int> &sortedRows); // rows as they were before
        int sumBefore(int row) const;
        void buildTree();
    };
    struct VisibleRow {
        IndexPath path;
        TableViewCell *cell;
    };
    struct Supplement {
        int section = 0;
        bool footer = false;
        QPointer<QWidget> view;
        bool ours = false;
    };
    enum class DragMode { None, Scroll, Swipe };

    void ensureLoaded() const;
    void rebuildLayout();
    void placeSections(int from);
    bool askRowHeight(int section, int row);
    bool changeRows(const QList<IndexPath> &indexPaths, bool inserted);
    void refreshVisibleLook();
    int resolveHeaderHeight(int section);
    int resolveFooterHeight(int section);
    bool validPath(const IndexPath &path) const;

    void layoutVisible();
    void positionVisible();
    void configureCell(TableViewCell *cell, const IndexPath &path);
    void recycleCell(TableViewCell *cell);
    void restoreUpdates(QWidget *view);
    void recycleAllVisible();
    Supplement obtainSupplement(int section, bool footer);
    void recycleSupplement(const Supplement &supplement);
    int cellWidth() const;
    int floatingHeaderY(const Section &section) const;

    int underTabBar() const;
    int minOffset() const;
    int maxOffset() const;
    void setOffset(int offset);
    void animateOffset(int target, int ms, bool decelerating);
    void stopScrollAnimation();

    bool dragPressed(QPoint pos, QWidget *target);
    bool dragShouldBegin(QPoint delta);
    void dragMoved(QPoint delta);
    void dragEnded(QPointF velocity);

    void beginSwipe(const IndexPath &path);
    void openSwipe(const IndexPath &path, bool animated);
    void closeSwipe(bool animated);
    void setSwipeShift(int shift);
    void commitSwipe();
    bool canEdit(const IndexPath &path) const;

    void updateSectionIndex();
    void jumpToIndexTitle(int index, const QString &title);

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    int m_rowHeight = 44;
    int m_sectionHeaderHeight = TableViewDelegate::kAutomatic;
    int m_sectionFooterHeight = TableViewDelegate::kAutomatic;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor;
    QMargins m_separatorInset { 15, 0, 0, 0 };
    QColor m_background;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_allowsSelection = true;
    QMargins m_contentInset;

    bool m_loaded = false;
    std::vector<Section> m_sections;
    int m_contentHeight = 0;
    int m_offset = 0;
    int m_lastWidth = -1;

    std::vector<VisibleRow> m_visible;
    std::vector<Supplement> m_supplements;
    QHash<QString, QList<TableViewCell *>> m_pool;
    QList<QLabel *> m_titlePool;
    QList<Supplement> m_parked;

    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressed;
    bool m_editing = false;

    DragTracker *m_tracker = nullptr;
    DragMode m_dragMode = DragMode::None;
    QPoint m_pressPos;
    int m_dragStartOffset = 0;
    quint64 m_scrollAnimation = 0;
    bool m_decelerating = false;

    std::optional<IndexPath> m_swipePath;
    int m_swipeShift = 0;
    int m_swipeStartShift = 0;
    bool m_swipeOpen = false;
    quint64 m_swipeAnimation = 0;
    QPointer<QPushButton> m_deleteButton;

    TableSectionIndex *m_sectionIndex = nullptr;
};
