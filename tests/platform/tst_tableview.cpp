/*
 * Checks TableView, a list that keeps cells only for the rows on screen and recycles them by reuse
 * identifier. Rows is both its data source and its delegate, and it records what it is asked. Each
 * test builds a Screen: a real window with the table under a 64-point bar. The tests drive it by
 * setting content offsets or by sending synthetic presses, moves, wheel events and clicks. The
 * checks cover layout, selection, drag scrolling and overscroll, swipe-to-delete and editing,
 * scrolling to a row, the section index, reloads, inserts, deletes, and row heights asked for
 * lazily.
 */
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/TabBarController.h"
#include "ui/TableSectionIndex.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QPushButton>
#include <QtTest>

namespace {
// A cell that counts how often it was recycled.
class CountingCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    // Keeps the base behaviour and adds a count, which cellsAreReusedByIdentifier reads.
    void prepareForReuse() override
    {
        TableViewCell::prepareForReuse();
        ++reuses;
    }
    int reuses = 0;
};

// Rows of text in sections; records what the table asks and reports.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    QList<QStringList> sections;
    QStringList indexTitles;
    bool editable = false;
    bool twoKinds = false; // even rows "Even", odd rows "Odd"
    bool withButtons = false; // every cell carries a button on its right
    // kAutomatic leaves the height to the table. A titled plain header then comes out 22 high, as
    // plainHeadersStayOnTopOfTheirSection relies on.
    int headerHeight = TableViewDelegate::kAutomatic;
    int footerHeight = TableViewDelegate::kAutomatic;
    bool headerViews = false;
    bool titled = false;
    // Cells built anew rather than dequeued. Tests bound this number to show that recycling works.
    int created = 0;
    // Calls to cellForRow. Tests reset it to count what a reload or insert asks for.
    int asked = 0;
    bool varied = false; // even rows 30 high, odd rows 60
    // Every path heightForRow was asked for, repeats included, so lazy height queries can be
    // counted.
    QList<IndexPath> heightsAsked;
    QList<IndexPath> selected;
    QList<IndexPath> deleted;
    int buttonClicks = 0;

    // Builds sectionCount sections of count rows each, labelled "S<section> R<row>". For example,
    // numbered(2, 3) gives S0 R0, S0 R1, S1 R0 and so on up to S2 R1.
    static Rows numbered(int count, int sectionCount = 1)
    {
        Rows rows;
        for (int s = 0; s < sectionCount; ++s) {
            QStringList list;
            for (int r = 0; r < count; ++r)
                list << QStringLiteral("S%1 R%2").arg(s).arg(r);
            rows.sections << list;
        }
        return rows;
    }

    int numberOfSections(TableView *) override { return int(sections.size()); }
    int numberOfRows(TableView *, int section) override { return int(sections.at(section).size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        ++asked;
        const QString id = twoKinds ? QString(path.row % 2 ? "Odd" : "Even") : QStringLiteral("Cell");
        // The static_cast relies on every cell under these identifiers having been made as a
        // CountingCell below.
        auto *cell = static_cast<CountingCell *>(table->dequeueReusableCell(id));
        // With nothing to reuse, a fresh cell is made and counted. The button is added only here,
        // so a recycled cell keeps the button it was built with.
        if (!cell) {
            cell = new CountingCell(TableViewCell::Style::Default, id);
            ++created;
            if (withButtons) {
                auto *button = new QPushButton(QStringLiteral("Go"), cell->contentView());
                button->setObjectName(QStringLiteral("go"));
                // Placed at x 250, to the right of the text, so a drag can start on it.
                button->setGeometry(250, 4, 60, 36);
                QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
            }
        }
        // The text is set on every call, new cell or recycled, so a reused cell never shows its
        // old row.
        cell->textLabel()->setText(sections.at(path.section).at(path.row));
        return cell;
    }
    QString titleForHeader(TableView *, int section) override
    {
        return titled ? QStringLiteral("Title %1").arg(section) : QString();
    }
    QStringList sectionIndexTitles(TableView *) override { return indexTitles; }
    bool canEditRow(TableView *, const IndexPath &) override { return editable; }
    // The model is updated before the table is told, so the table sees the shorter list when it
    // asks again.
    void commitDelete(TableView *table, const IndexPath &path) override
    {
        deleted << path;
        sections[path.section].removeAt(path.row);
        table->deleteRows({ path });
    }

    int heightForRow(TableView *table, const IndexPath &path) override
    {
        heightsAsked << path;
        // With varied, rows alternate 30, 60, 30 and so on. Otherwise the table's own row height
        // is used, which these tests take as 44.
        return varied ? (path.row % 2 ? 60 : 30) : table->rowHeight();
    }
    int heightForHeader(TableView *, int) override { return headerHeight; }
    int heightForFooter(TableView *, int) override { return footerHeight; }
    QWidget *viewForHeader(TableView *, int section) override
    {
        // Returning nullptr makes the table fall back to its own header, such as the QLabel title
        // checked in plainHeadersStayOnTopOfTheirSection.
        if (!headerViews)
            return nullptr;
        auto *view = new QWidget;
        // Named by section, so a test can tell which header the table placed where.
        view->setObjectName(QStringLiteral("header%1").arg(section));
        return view;
    }
    void didSelectRow(TableView *, const IndexPath &path) override { selected << path; }
};

// A finger pressed at from, moved to to in steps and lifted, in the window's coordinates.
void drag(QWindow *window, QPoint from, QPoint to, int steps = 6)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, from + (to - from) * i / steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

// The table under a real window, 64 points below its top like a screen under the navigation bar.
struct Screen {
    Window window;
    TableView *table;

    explicit Screen(Rows *rows, TableView::Style style = TableView::Style::Plain)
    {
        table = new TableView(style, &window);
        // The table sits 64 points down and fills the rest of the window below that.
        table->setGeometry(0, 64, Window::kWidth, Window::kHeight - 64);
        table->setDataSource(rows);
        table->setDelegate(rows);
        // Shown and exposed, so mouse events sent to the window handle reach the table.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QPoint toWindow(QWidget *widget, QPoint p) const { return widget->mapTo(&window, p); }
    // A point in the table's viewport for a content position.
    QPoint atContent(QPoint content) const { return toWindow(table->viewport(), content - table->contentOffset()); }
    // Recomputed on every call, so it follows the current content offset.
    QPoint rowCentre(const IndexPath &path) const { return atContent(table->rectForRow(path).center()); }

    void tap(QPoint p) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, p); }
    void drag(QPoint from, QPoint to, int steps = 6) { ::drag(window.windowHandle(), from, to, steps); }

    int cellWidgets() const
    {
        // Cells the table has released with deleteLater stay children until deferred deletes run.
        // They are flushed so they are not counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(table->findChildren<TableViewCell *>().size());
    }
    QStringList visibleTexts() const
    {
        QStringList texts;
        // Texts are listed in visibleCells order, which the tests expect to run top to bottom.
        for (TableViewCell *cell : table->visibleCells())
            texts << cell->textLabel()->text();
        return texts;
    }
};
} // namespace

class TestTableView : public QObject {
    Q_OBJECT
private:
    ManualClock m_clock;

private Q_SLOTS:
    void initTestCase()
    {
        // initTestCase runs once, so every test shares this clock as scheduler and also uses
        // instant animations.
        Scheduler::setInstance(&m_clock);
        Animations::setInstant(true);
    }

    void onlyVisibleRowsExist_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("15 rows") << 15;
        // The cell limit is the same for 15 rows and for 10,000, so the number of cells follows
        // the screen, not the list.
        QTest::newRow("10,000 rows") << 10000;
    }
    void onlyVisibleRowsExist()
    {
        QFETCH(int, count);
        Rows rows = Rows::numbered(count);
        Screen screen(&rows);
        QVERIFY(screen.cellWidgets() < 40);
        QCOMPARE(screen.visibleTexts().first(), QStringLiteral("S0 R0"));

        // Scroll through everything a screen at a time, then to the very end.
        const int end = screen.table->contentSize().height() - screen.table->viewport()->height();
        // Steps of 500 pass every stretch of the list through the viewport. The loop can stop
        // short of end, so end is set on its own afterwards.
        for (int y = 0; y < end; y += 500)
            screen.table->setContentOffset(QPoint(0, y));
        screen.table->setContentOffset(QPoint(0, end));

        QVERIFY2(screen.cellWidgets() < 40, qPrintable(QString::number(screen.cellWidgets())));
        QVERIFY(rows.created < 40);
        // The last row is in view at the end, and since created stays under 40 its cell was
        // recycled.
        QCOMPARE(screen.table->indexPathsForVisibleRows().last(), (IndexPath { 0, count - 1 }));
        QCOMPARE(screen.visibleTexts().last(), QStringLiteral("S0 R%1").arg(count - 1));
        // 44 points per row, so 10,000 rows come to 440,000.
        QCOMPARE(screen.table->contentSize().height(), count * 44);
    }

    void cellsAreReusedByIdentifier()
    {
        Rows rows = Rows::numbered(500);
        rows.twoKinds = true;
        Screen screen(&rows);
        const int createdAtFirst = rows.created;
        // Scrolls 5022 points in steps of 150: about 114 rows in all, three or four rows per step.
        for (int y = 0; y <= 5022; y += 150)
            screen.table->setContentOffset(QPoint(0, y));

        // One more of a kind at most, when a screen holds one more odd or even row than before.
        QVERIFY(rows.created <= createdAtFirst + 2);
        int reuses = 0;
        for (TableViewCell *cell : screen.table->visibleCells()) {
            // Dereferenced directly, because every visible cell must map to a path.
            const IndexPath path = *screen.table->indexPathForCell(cell);
            QCOMPARE(cell->reuseIdentifier(), QString(path.row % 2 ? "Odd" : "Even"));
            QCOMPARE(cell->textLabel()->text(), QStringLiteral("S0 R%1").arg(path.row));
            reuses += static_cast<CountingCell *>(cell)->reuses;
        }
        QVERIFY(reuses > 0);
        // An identifier that was never used returns nullptr, not some other kind of cell.
        QCOMPARE(screen.table->dequeueReusableCell(QStringLiteral("Unknown")), nullptr);
    }

    void sectionsLayOutHeadersRowsAndFooters()
    {
        // Three sections of two rows, each with a 20-point header view and a 10-point footer.
        Rows rows = Rows::numbered(2, 3);
        rows.headerViews = true;
        rows.headerHeight = 20;
        rows.footerHeight = 10;
        Screen screen(&rows, TableView::Style::Grouped);
        auto *top = new QWidget;
        top->resize(Window::kWidth, 30);
        screen.table->setTableHeaderView(top);

        // 30 table header, then per section 20 header + 2 x 44 rows + 10 footer = 118.
        QCOMPARE(screen.table->rectForHeader(1), QRect(0, 148, Window::kWidth, 20));
        // Row 1 of section 1 starts at 148 + 20 + 44 = 212.
        QCOMPARE(screen.table->rectForRow({ 1, 1 }), QRect(0, 212, Window::kWidth, 44));
        // The footer of section 2 starts at 30 + 2 x 118 + 20 + 88 = 374.
        QCOMPARE(screen.table->rectForFooter(2), QRect(0, 374, Window::kWidth, 10));
        // 384 in all.
        QCOMPARE(screen.table->contentSize().height(), 30 + 3 * 118);
        QWidget *header = screen.table->headerView(1);
        QVERIFY(header);
        QCOMPARE(header->objectName(), QStringLiteral("header1"));
        // The views are placed at the same content rectangles that the rect queries report.
        QCOMPARE(header->geometry(), QRect(0, 148, Window::kWidth, 20));
        QCOMPARE(screen.table->cellForRow({ 1, 1 })->geometry(), QRect(0, 212, Window::kWidth, 44));
        // The table header view is stretched to the table's width at the top of the content.
        QCOMPARE(top->geometry(), QRect(0, 0, Window::kWidth, 30));
    }

    // A table header or footer view is as high as its frame; one never given a frame has none.
    void tableHeaderAndFooterViewsKeepTheirOwnFrame_data()
    {
        QTest::addColumn<int>("kind"); // 0: never sized, 1: a fixed height, 2: resized
        QTest::addColumn<bool>("footer");
        QTest::addColumn<int>("height");
        for (bool footer : { false, true }) {
            const char *where = footer ? "footer" : "header";
            // A bare QWidget that was never sized adds no height.
            QTest::addRow("%s new QWidget", where) << 0 << footer << 0;
            QTest::addRow("%s fixed height", where) << 1 << footer << 7;
            QTest::addRow("%s resized", where) << 2 << footer << 55;
        }
    }
    void tableHeaderAndFooterViewsKeepTheirOwnFrame()
    {
        QFETCH(int, kind);
        QFETCH(bool, footer);
        QFETCH(int, height);
        Rows rows = Rows::numbered(8);
        Screen screen(&rows);
        auto *view = new QWidget;
        // setFixedHeight fixes only the height, while resize sets width and height together.
        if (kind == 1)
            view->setFixedHeight(7);
        else if (kind == 2)
            view->resize(Window::kWidth, 55);
        if (footer)
            screen.table->setTableFooterView(view);
        else
            screen.table->setTableHeaderView(view);
        // The rows' 352 points plus the view's height, for example 352 + 55 = 407 for the resized
        // view.
        QCOMPARE(screen.table->contentSize().height(), 8 * 44 + height);
        QCOMPARE(view->height(), height);
        // A header pushes the first row down by its height. A footer leaves the first row at 0.
        QCOMPARE(screen.table->rectForRow({ 0, 0 }).top(), footer ? 0 : height);
    }

    void plainHeadersStayOnTopOfTheirSection()
    {
        // No header views are given, so the table makes its own QLabel headers from the titles.
        Rows rows = Rows::numbered(20, 2);
        rows.titled = true;
        Screen screen(&rows);
        // Plain titled headers are 22 high; section 1 starts at 22 + 20 x 44 = 902.
        screen.table->setContentOffset(QPoint(0, 300));
        // At offset 300 section 0 still fills the top, so its header is pinned at viewport y 0.
        auto *title = qobject_cast<QLabel *>(screen.table->headerView(0));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Title 0"));
        QCOMPARE(title->y(), 0);
        // The next header pushes it up.
        screen.table->setContentOffset(QPoint(0, 902 - 10));
        // At offset 892, section 1's header is at 902 - 892 = 10 in the viewport. Section 0's
        // 22-point header is pushed to 10 - 22 = -12.
        QCOMPARE(title->y(), -12);
        QCOMPARE(screen.table->headerView(1)->y(), 10);
    }

    void tapSelectsTheRowUnderThePointer_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("row");
        QTest::newRow("top") << 0 << 3;
        // At offset 130, row 9 spans content 396..440, which is viewport 266..310.
        QTest::newRow("scrolled") << 130 << 9;
    }
    void tapSelectsTheRowUnderThePointer()
    {
        QFETCH(int, offset);
        QFETCH(int, row);
        Rows rows = Rows::numbered(50);
        Screen screen(&rows);
        screen.table->setContentOffset(QPoint(0, offset));
        // The tap lands at the row's centre mapped through the offset, so this checks hit-testing
        // after scrolling.
        screen.tap(screen.rowCentre({ 0, row }));

        QCOMPARE(rows.selected, QList<IndexPath>({ IndexPath { 0, row } }));
        QCOMPARE(screen.table->indexPathForSelectedRow(), std::optional<IndexPath>(IndexPath { 0, row }));
        QVERIFY(screen.table->cellForRow({ 0, row })->isSelected());

        // An animated deselect, which is already complete because animations are instant.
        screen.table->deselectRow({ 0, row }, true);
        QVERIFY(!screen.table->cellForRow({ 0, row })->isSelected());
        QVERIFY(!screen.table->indexPathForSelectedRow());
    }

    void dragScrollsWithoutSelecting_data()
    {
        QTest::addColumn<bool>("onButton");
        QTest::newRow("on the text") << false;
        QTest::newRow("on a button in the row") << true;
    }
    void dragScrollsWithoutSelecting()
    {
        QFETCH(bool, onButton);
        Rows rows = Rows::numbered(50);
        rows.withButtons = true;
        Screen screen(&rows);
        // Row 8's button, found by the object name that cellForRow gave it.
        QWidget *button = screen.table->cellForRow({ 0, 8 })->findChild<QPushButton *>(QStringLiteral("go"));
        const QPoint start
            = onButton ? screen.toWindow(button, button->rect().center()) : screen.rowCentre({ 0, 8 }) - QPoint(100, 0);
        // Drags 200 points up. The content follows the finger exactly, so the offset ends at 200.
        screen.drag(start, start - QPoint(0, 200));

        QCOMPARE(screen.table->contentOffset(), QPoint(0, 200));
        QVERIFY(rows.selected.isEmpty());
        // A press on the button must not become a click once the drag takes over, and the button
        // must be left released.
        QCOMPARE(rows.buttonClicks, 0);
        QVERIFY(!static_cast<QPushButton *>(button)->isDown());
        for (TableViewCell *cell : screen.table->visibleCells())
            QVERIFY(!cell->isHighlighted() && !cell->isSelected());

        // The same finger can still tap afterwards.
        screen.tap(screen.rowCentre({ 0, 10 }) - QPoint(100, 0));
        // Row 10 is hit-tested at the offset the drag left behind.
        QCOMPARE(rows.selected, QList<IndexPath>({ IndexPath { 0, 10 } }));
    }

    void pullingPastTheTopSpringsBack()
    {
        Rows rows = Rows::numbered(50);
        Screen screen(&rows);
        const QPoint start = screen.rowCentre({ 0, 2 });
        // Pressed on row 2 with the list at its top, then pulled 100 points down in two moves.
        QTest::mousePress(screen.window.windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(screen.window.windowHandle(), start + QPoint(0, 50));
        QTest::mouseMove(screen.window.windowHandle(), start + QPoint(0, 100));
        // Past the end the list follows at half speed.
        QCOMPARE(screen.table->contentOffset(), QPoint(0, -50));
        // On release the offset springs back to 0. With instant animations it gets there at once.
        QTest::mouseRelease(screen.window.windowHandle(), Qt::LeftButton, {}, start + QPoint(0, 100));
        QCOMPARE(screen.table->contentOffset(), QPoint(0, 0));
    }

    void swipeLeftRevealsDeleteThatCommitsTheRow()
    {
        Rows rows = Rows::numbered(10);
        rows.editable = true;
        Screen screen(&rows);
        const QPoint row2 = screen.rowCentre({ 0, 2 });
        // A 120-point swipe left on an editable row.
        screen.drag(row2, row2 - QPoint(120, 0));

        QCOMPARE(screen.table->indexPathShowingDelete(), std::optional<IndexPath>(IndexPath { 0, 2 }));
        QCOMPARE(screen.table->contentOffset(), QPoint(0, 0));
        QVERIFY(rows.selected.isEmpty());
        QPushButton *remove = nullptr;
        // The button is found by its visible text among the viewport's buttons.
        for (QPushButton *b : screen.table->viewport()->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == QStringLiteral("删除"))
                remove = b;
        QVERIFY(remove);
        // The cell slides left by the button's width to make room for it.
        QCOMPARE(screen.table->cellForRow({ 0, 2 })->x(), -TableView::kDeleteButtonWidth);

        // Tapping Delete reaches commitDelete, which removes the row from Rows and then from the
        // table. Row 2 then shows what was row 3.
        screen.tap(screen.toWindow(remove, remove->rect().center()));
        QCOMPARE(rows.deleted, QList<IndexPath>({ IndexPath { 0, 2 } }));
        QCOMPARE(screen.table->numberOfRows(0), 9);
        QCOMPARE(screen.table->cellForRow({ 0, 2 })->textLabel()->text(), QStringLiteral("S0 R3"));
        QCOMPARE(screen.table->cellForRow({ 0, 2 })->x(), 0);
        QVERIFY(!screen.table->indexPathShowingDelete());
    }

    void tapElsewhereClosesTheDeleteButton()
    {
        Rows rows = Rows::numbered(10);
        rows.editable = true;
        Screen screen(&rows);
        const QPoint row4 = screen.rowCentre({ 0, 4 });
        // 100 points is already enough to reveal Delete.
        screen.drag(row4, row4 - QPoint(100, 0));
        QVERIFY(screen.table->indexPathShowingDelete());

        // A tap on another row while Delete shows only closes it. Nothing is selected and nothing
        // is deleted.
        screen.tap(screen.rowCentre({ 0, 6 }));
        QVERIFY(!screen.table->indexPathShowingDelete());
        QVERIFY(rows.selected.isEmpty());
        QVERIFY(rows.deleted.isEmpty());
        QCOMPARE(screen.table->cellForRow({ 0, 4 })->x(), 0);
    }

    void rowsThatCannotBeEditedDoNotSwipe()
    {
        // editable stays false, so canEditRow refuses every row and no swipe starts.
        Rows rows = Rows::numbered(10);
        Screen screen(&rows);
        const QPoint row1 = screen.rowCentre({ 0, 1 });
        screen.drag(row1, row1 - QPoint(120, 0));
        QVERIFY(!screen.table->indexPathShowingDelete());
        QCOMPARE(screen.table->cellForRow({ 0, 1 })->x(), 0);
    }

    void editingControlRevealsDelete()
    {
        Rows rows = Rows::numbered(10);
        rows.editable = true;
        Screen screen(&rows);
        // Editing mode moves each cell's content right by kEditingIndent.
        screen.table->setEditing(true);
        QCOMPARE(screen.table->cellForRow({ 0, 1 })->contentView()->x(), TableViewCell::kEditingIndent);

        // Taps at x 19 near the left edge of row 1, where the editing control sits.
        screen.tap(screen.atContent(QPoint(19, screen.table->rectForRow({ 0, 1 }).center().y())));
        QCOMPARE(screen.table->indexPathShowingDelete(), std::optional<IndexPath>(IndexPath { 0, 1 }));
        QVERIFY(rows.selected.isEmpty());
        // Leaving editing closes Delete and removes the indent.
        screen.table->setEditing(false);
        QVERIFY(!screen.table->indexPathShowingDelete());
        QCOMPARE(screen.table->cellForRow({ 0, 1 })->contentView()->x(), 0);
    }

    void scrollToRowPlacesIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<TableView::ScrollPosition>("position");
        QTest::addColumn<int>("offset");
        // 100 rows of 44 in a 603-high view: the last offset is 4400 - 603 = 3797.
        QTest::newRow("top") << 50 << TableView::ScrollPosition::Top << 2200;
        // Middle is the row's top, 2200, plus half its height, 22, minus half the view, 301.
        QTest::newRow("middle") << 50 << TableView::ScrollPosition::Middle << 2200 + 22 - 301;
        // Bottom puts the row's bottom edge, 2244, at the bottom of the viewport.
        QTest::newRow("bottom") << 50 << TableView::ScrollPosition::Bottom << 2244 - 603;
        // None on a row below the view scrolls the least distance, which gives the same offset as
        // bottom.
        QTest::newRow("none, below") << 50 << TableView::ScrollPosition::None << 2244 - 603;
        // None on a row already in view leaves the offset alone.
        QTest::newRow("none, already visible") << 5 << TableView::ScrollPosition::None << 0;
        // Row 99's top is 4356, which is past 3797, so the offset is clamped.
        QTest::newRow("top of the last row stops at the end") << 99 << TableView::ScrollPosition::Top << 3797;
    }
    void scrollToRowPlacesIt()
    {
        QFETCH(int, row);
        QFETCH(TableView::ScrollPosition, position);
        QFETCH(int, offset);
        Rows rows = Rows::numbered(100);
        Screen screen(&rows);
        screen.table->scrollToRow({ 0, row }, position, true);
        QCOMPARE(screen.table->contentOffset(), QPoint(0, offset));
        // The row has a cell after the scroll, because it is now in view.
        QVERIFY(screen.table->cellForRow({ 0, row }));
    }

    void sectionIndexJumpsToTheSection()
    {
        // 26 sections of 6 rows, with index titles A to Z.
        Rows rows = Rows::numbered(6, 26);
        for (char c = 'A'; c <= 'Z'; ++c)
            rows.indexTitles << QString(QChar(c));
        Screen screen(&rows);
        TableSectionIndex *strip = screen.table->sectionIndex();
        QVERIFY(strip->isVisible());
        // The strip sits against the table's right edge.
        QCOMPARE(strip->geometry().right(), screen.table->width() - 1);
        // Cells are narrowed by the strip's width so they do not run under it.
        QCOMPARE(screen.table->cellForRow({ 0, 0 })->width(), Window::kWidth - TableSectionIndex::kWidth);

        // Tapping title K, index 10, puts the top of section 10 at the top of the viewport.
        screen.tap(screen.toWindow(strip, strip->titleRect(10).center()));
        QCOMPARE(screen.table->contentOffset().y(), screen.table->rectForSection(10).top());
        QCOMPARE(screen.table->indexPathsForVisibleRows().first(), (IndexPath { 10, 0 }));
    }

    void reloadDataShowsTheNewData()
    {
        Rows rows = Rows::numbered(30);
        Screen screen(&rows);
        // A selection and a scrolled offset, both of which the reload must clear.
        screen.tap(screen.rowCentre({ 0, 1 }));
        screen.table->setContentOffset(QPoint(0, 400));

        // One section of three rows, far shorter than the screen.
        rows.sections = { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") } };
        screen.table->reloadData();
        QCOMPARE(screen.visibleTexts(), QStringList({ "a", "b", "c" }));
        // The offset returns to 0 and the selection is gone.
        QCOMPARE(screen.table->contentOffset(), QPoint(0, 0));
        QCOMPARE(screen.table->contentSize().height(), 3 * 44);
        QVERIFY(!screen.table->indexPathForSelectedRow());
        // Cells from the longer list do not pile up as children.
        QVERIFY(screen.cellWidgets() < 20);

        // Reloading one row asks for that row alone.
        rows.sections[0][1] = QStringLiteral("B");
        rows.asked = 0;
        // Only row 1 is asked for again. asked was reset just before.
        screen.table->reloadRows({ { 0, 1 } });
        QCOMPARE(rows.asked, 1);
        QCOMPARE(screen.visibleTexts(), QStringList({ "a", "B", "c" }));
    }

    // Rendering any shown widget (as a graphics effect does) first sends the pending resizes of the whole window,
    // hidden pages included, with updates switched off for that moment. Rows laid out then must still paint.
    void rowsLaidOutWhileQtRendersAHiddenPagePaint()
    {
        Rows rows = Rows::numbered(20);
        Window window;
        auto *page = new QWidget(&window);
        page->setGeometry(0, 64, Window::kWidth, Window::kHeight - 64);
        // Hidden before the table inside it is laid out.
        page->hide();
        auto *table = new TableView(TableView::Style::Plain, page);
        table->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->reloadData();
        auto *shown = new QWidget(&window);
        shown->setGeometry(0, 0, 40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPixmap pixmap(shown->size());
        // This render sets off the case under test. The pixmap itself is never checked.
        shown->render(&pixmap);

        page->show();
        QVERIFY(table->visibleCells().size() > 10);
        for (TableViewCell *cell : table->visibleCells()) {
            // A cell or label left with updates off would stay blank once shown.
            QVERIFY2(cell->updatesEnabled(), qPrintable(cell->textLabel()->text()));
            QVERIFY(cell->textLabel()->updatesEnabled());
        }
    }

    // Heights are asked as rows come on screen, once each, not for the whole list at every reload.
    void heightsAreAskedForRowsOnScreenOnce()
    {
        Rows rows = Rows::numbered(10000);
        rows.varied = true;
        Screen screen(&rows);
        // Only rows near the first screen are measured at load, not all 10,000.
        QVERIFY2(rows.heightsAsked.size() < 40, qPrintable(QString::number(rows.heightsAsked.size())));
        const int onScreen = int(screen.table->visibleCells().size());
        // The list is 5000 x 30 + 5000 x 60 = 450,000 points, so this jump lands mid-list.
        screen.table->setContentOffset(QPoint(0, 200000));
        screen.table->setContentOffset(QPoint(0, 0));
        const int afterTrip = int(rows.heightsAsked.size());
        screen.table->setContentOffset(QPoint(0, 200000));
        screen.table->setContentOffset(QPoint(0, 0));
        // The second identical trip asks for no new heights, so no row is measured twice.
        QCOMPARE(int(rows.heightsAsked.size()), afterTrip);
        // The whole first trip stays within a few screens' worth of rows.
        QVERIFY(afterTrip < 4 * onScreen + 10);
        // Every row on screen sits where its own height puts it, one under the other.
        int y = 0;
        for (TableViewCell *cell : screen.table->visibleCells()) {
            const IndexPath path = *screen.table->indexPathForCell(cell);
            // Even rows are 30 and odd rows 60, so rows 0, 1 and 2 sit at 0, 30 and 90.
            QCOMPARE(cell->height(), path.row % 2 ? 60 : 30);
            QCOMPARE(screen.table->rectForRow(path).y(), y);
            QCOMPARE(cell->y(), y);
            y += cell->height();
        }
    }

    // A further page under a long list: the rows on screen keep their cells, and only the new rows are asked for.
    void loadMoreAppendsWithoutAReload()
    {
        Rows rows = Rows::numbered(10000);
        Screen screen(&rows);
        // Scrolled to the very end, where the new rows will be added.
        const int end = screen.table->contentSize().height() - screen.table->viewport()->height();
        screen.table->setContentOffset(QPoint(0, end));
        const QList<TableViewCell *> before = screen.table->visibleCells();
        rows.asked = 0;
        rows.heightsAsked.clear();
        QList<IndexPath> paths;
        // Rows 10000 to 10049 are appended to the model before the table is told.
        for (int r = 10000; r < 10050; ++r) {
            rows.sections[0] << QStringLiteral("S0 R%1").arg(r);
            paths << IndexPath { 0, r };
        }
        QSignalSpy sized(screen.table, &TableView::contentSizeChanged);
        screen.table->insertRows(paths);
        QCOMPARE(rows.asked, 0); // the new rows are below the screen
        QVERIFY(rows.heightsAsked.size() <= 1);
        // The same cell objects stay on screen in the same order.
        QCOMPARE(screen.table->visibleCells(), before);
        // 10050 x 44 = 442,200, reached without a reload.
        QCOMPARE(screen.table->contentSize().height(), 10050 * 44);
        QVERIFY(sized.count() >= 1);

        // Scrolling to the new end asks for only about a screen of rows.
        screen.table->setContentOffset(QPoint(0, 10050 * 44 - screen.table->viewport()->height()));
        QCOMPARE(screen.visibleTexts().last(), QStringLiteral("S0 R10049"));
        QVERIFY(rows.heightsAsked.size() < 20);
        QVERIFY(rows.asked < 20);
    }

    void rowsInsertedAndDeletedOnScreen_data()
    {
        QTest::addColumn<bool>("varied");
        QTest::newRow("even heights") << false;
        QTest::newRow("varied heights") << true;
    }
    void rowsInsertedAndDeletedOnScreen()
    {
        QFETCH(bool, varied);
        Rows rows = Rows::numbered(40);
        rows.varied = varied;
        Screen screen(&rows);
        // Row 3 is selected so the test can follow its index through the edits.
        screen.tap(screen.rowCentre({ 0, 3 }));
        QCOMPARE(screen.table->indexPathForSelectedRow(), (IndexPath { 0, 3 }));
        // Row 5's cell is expected to move with its row rather than be rebuilt.
        TableViewCell *fifth = screen.table->cellForRow({ 0, 5 });

        rows.sections[0].insert(1, QStringLiteral("new A"));
        rows.sections[0].insert(2, QStringLiteral("new B"));
        // Rows inserted at 1 and 2 shift the old rows down by two. Selection 3 becomes 5, and row
        // 5's cell becomes row 7's.
        screen.table->insertRows({ { 0, 1 }, { 0, 2 } });
        QCOMPARE(screen.visibleTexts().mid(0, 5), QStringList({ "S0 R0", "new A", "new B", "S0 R1", "S0 R2" }));
        QCOMPARE(screen.table->indexPathForSelectedRow(), (IndexPath { 0, 5 }));
        QCOMPARE(screen.table->cellForRow({ 0, 7 }), fifth);

        // Index 5 is now the selected S0 R3. Removing 5 before 0 keeps both model indexes valid,
        // while the table gets the old paths.
        rows.sections[0].removeAt(5);
        rows.sections[0].removeAt(0);
        screen.table->deleteRows({ { 0, 0 }, { 0, 5 } });
        QCOMPARE(screen.visibleTexts().mid(0, 4), QStringList({ "new A", "new B", "S0 R1", "S0 R2" }));
        QVERIFY(!screen.table->indexPathForSelectedRow()); // the selected row went
        // 42 rows minus two leaves 40.
        QCOMPARE(screen.table->numberOfRows(0), 40);
        // Each visible cell shows its model row, and the cells stack with no gaps.
        int y = 0;
        for (TableViewCell *cell : screen.table->visibleCells()) {
            const IndexPath path = *screen.table->indexPathForCell(cell);
            QCOMPARE(cell->textLabel()->text(), rows.sections[0].at(path.row));
            QCOMPARE(cell->y(), y);
            y += cell->height();
        }
        // Taken from the end, the list gets shorter by exactly those rows.
        const int before = screen.table->contentSize().height();
        // Row 39 is odd, so it is 60 high with varied and 44 otherwise.
        const int lastHeight = screen.table->rectForRow({ 0, 39 }).height();
        rows.sections[0].removeLast();
        screen.table->deleteRows({ { 0, 39 } });
        QCOMPARE(screen.table->contentSize().height(), before - lastHeight);
    }

    // A list that runs on under the shown tab bar scrolls its last row up to the bar; one that ends above the bar,
    // or runs under a hidden one, scrolls it to its own bottom.
    void lastRowScrollsClearOfTheTabBar_data()
    {
        QTest::addColumn<int>("under"); // how far the table runs on below the bar's top
        QTest::addColumn<bool>("barHidden");
        QTest::newRow("44 under the bar") << 44 << false;
        // -20 means the table ends 20 points above the bar's top.
        QTest::newRow("ends above the bar") << -20 << false;
        QTest::newRow("bar hidden") << 44 << true;
    }
    void lastRowScrollsClearOfTheTabBar()
    {
        QFETCH(int, under);
        QFETCH(bool, barHidden);
        Rows rows = Rows::numbered(30);
        Window window;
        auto *tabs = new TabBarController;
        auto *page = new ViewController;
        // One page under the tab bar controller. The table is added straight onto that page.
        tabs->setViewControllers({ page });
        tabs->setTabBarHidden(barHidden);
        window.setRootViewController(tabs);
        // The bar's top edge in window coordinates.
        const int barTop = Window::kHeight - TabBar::kHeight;
        auto *table = new TableView(TableView::Style::Plain, page);
        // The table starts at y 100 and runs down to barTop + under.
        table->setGeometry(0, 100, Window::kWidth, barTop + under - 100);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint start = table->mapTo(&window, table->rect().center());
        // 2000 points is far more than the 1320 that 30 rows need, so the list reaches its end.
        drag(window.windowHandle(), start, start - QPoint(0, 2000));
        // Row 29 in viewport coordinates. Its bottom is then mapped into the window.
        const QRect last = table->rectForRow({ 0, 29 }).translated(-table->contentOffset());
        const int lastBottom = table->viewport()->mapTo(&window, QPoint(0, last.y() + last.height())).y();
        // Under a shown bar, the last row stops at the bar's top or at the table's bottom,
        // whichever is higher. With the bar hidden, it stops at the table's bottom.
        QCOMPARE(lastBottom, barHidden ? barTop + under : qMin(barTop, barTop + under));
    }

    void wheelScrollsWithinTheContent()
    {
        Rows rows = Rows::numbered(20);
        Screen screen(&rows);
        // 20 rows are 880 points, and end is the part that does not fit in the viewport.
        const int end = 20 * 44 - screen.table->viewport()->height();
        for (int i = 0; i < 20; ++i) {
            // Each event is one notch down, -120. The twenty notches must leave the offset at end
            // and not past it.
            QWheelEvent wheel(QPointF(100, 100), screen.table->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Sent straight to the viewport, without going through the window.
            QApplication::sendEvent(screen.table->viewport(), &wheel);
        }
        QCOMPARE(screen.table->contentOffset(), QPoint(0, end));
    }
};

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
