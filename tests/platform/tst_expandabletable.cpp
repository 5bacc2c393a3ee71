/*
 * Checks ExpandableTableView, a table whose rows open to show sub-rows directly below them in one
 * flat row sequence. Source provides two sections and gives row r exactly r sub-rows of height 30
 * plus the sub-row index. It also logs every row and sub-row selection. init builds a fresh source
 * and a shown 320x600 table before each test, and cleanup destroys the table before the source it
 * points to. shown() reads the flat row labels of a section, and tapRow() clicks a flat row's
 * centre in viewport coordinates.
 */
#include "ui/ExpandableTableView.h"

#include <QLabel>
#include <QtTest>

namespace {
// Two sections: rows "a0".."a2" and "b0"; row r has r sub-rows ("a2.0", "a2.1").
class Source : public ExpandableTableViewDataSource {
public:
    // Row counts per section; tests change these and reload to make rows vanish and return.
    QList<int> rows { 3, 1 };
    QStringList selected;

    int numberOfSections(ExpandableTableView *) override { return int(rows.size()); }
    // QList::value gives 0 for a section out of range.
    int numberOfRows(ExpandableTableView *, int section) override { return rows.value(section); }
    // The sub-row count equals the row index: a0 has none, a1 one, a2 two.
    int numberOfSubRows(ExpandableTableView *, const IndexPath &path) override { return path.row; }
    TableViewCell *cellForRow(ExpandableTableView *table, const IndexPath &path) override
    {
        // Section 0 gives letter a and section 1 gives b, so section 0, row 2 reads "a2".
        return cell(table, QStringLiteral("%1%2").arg(QChar(u'a' + path.section)).arg(path.row));
    }
    TableViewCell *cellForSubRow(ExpandableTableView *table, const IndexPath &path, int subRow) override
    {
        return cell(table, QStringLiteral("%1%2.%3").arg(QChar(u'a' + path.section)).arg(path.row).arg(subRow));
    }
    int heightForSubRow(ExpandableTableView *, const IndexPath &, int subRow) override { return 30 + subRow; }
    void didSelectRow(ExpandableTableView *, const IndexPath &path) override
    {
        selected << QStringLiteral("row %1,%2").arg(path.section).arg(path.row);
    }
    void didSelectSubRow(ExpandableTableView *, const IndexPath &path, int subRow) override
    {
        selected << QStringLiteral("sub %1,%2,%3").arg(path.section).arg(path.row).arg(subRow);
    }

private:
    static TableViewCell *cell(ExpandableTableView *table, const QString &text)
    {
        // All cells share the reuse identifier "c", so a dequeued cell only needs its label
        // rewritten.
        TableViewCell *c = table->dequeueReusableCell(QStringLiteral("c"));
        if (!c)
            c = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("c"));
        c->textLabel()->setText(text);
        return c;
    }
};
} // namespace

class TestExpandableTable : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Source> source;
    std::unique_ptr<ExpandableTableView> table;

    QStringList shown(int section)
    {
        QStringList out;
        // The table counts flat rows including opened sub-rows, so opening a2 turns 3 rows into 5.
        for (int r = 0; r < table->numberOfRows(section); ++r)
            out << table->cellForRow({ section, r })->textLabel()->text();
        return out;
    }
    void tapRow(const IndexPath &tableRow)
    {
        // rectForRow is in content coordinates; subtracting the scroll offset gives the point in
        // the viewport.
        const QRect r = table->rectForRow(tableRow).translated(0, -table->contentOffset().y());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void init()
    {
        source = std::make_unique<Source>();
        table = std::make_unique<ExpandableTableView>();
        table->resize(320, 600);
        table->setExpandableDataSource(source.get());
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    }
    void cleanup()
    {
        // The table goes first so it never outlives the source it holds.
        table.reset();
        source.reset();
    }

    void tapsOpenAndCloseSubRows()
    {
        QCOMPARE(shown(0), (QStringList { "a0", "a1", "a2" }));
        tapRow({ 0, 2 });
        QVERIFY(table->isExpanded({ 0, 2 }));
        QCOMPARE(shown(0), (QStringList { "a0", "a1", "a2", "a2.0", "a2.1" }));
        // Flat row 4 is a2's sub-row 1, so its height is 30 + 1 = 31.
        QCOMPARE(table->rectForRow({ 0, 4 }).height(), 31);
        tapRow({ 0, 1 });
        QCOMPARE(shown(0), (QStringList { "a0", "a1", "a1.0", "a2", "a2.0", "a2.1" }));
        // With a1 also open, the flat order is a0, a1, a1.0, a2, a2.0, a2.1, which puts a2's
        // sub-row 1 at flat row 5.
        QCOMPARE(table->tableRowFor({ 0, 2 }, 1), IndexPath({ 0, 5 }));
        // Flat row 5 selects "sub 0,2,1"; flat row 3 is a2, whose tap closes it and logs "row 0,2"
        // again.
        tapRow({ 0, 5 });
        tapRow({ 0, 3 });
        QCOMPARE(shown(0), (QStringList { "a0", "a1", "a1.0", "a2" }));
        QCOMPARE(source->selected, (QStringList { "row 0,2", "row 0,1", "sub 0,2,1", "row 0,2" }));
        // A row without sub-rows opens nothing.
        tapRow({ 0, 0 });
        QVERIFY(!table->isExpanded({ 0, 0 }));
        // Only a1 stays open: a0, a1, a1.0 and a2 make four flat rows.
        QCOMPARE(table->numberOfRows(0), 4);
        // A tap leaves no row selected.
        QVERIFY(!table->indexPathForSelectedRow());
    }

    void reloadKeepsOpenRowsThatAreStillThere()
    {
        table->setExpanded({ 0, 2 }, true);
        table->setExpanded({ 1, 0 }, true);
        // Shrinking section 0 to two rows drops a2 and its open state, so a2 comes back closed,
        // while b0 in the unchanged section stays open.
        source->rows = { 2, 1 };
        table->reloadData();
        QCOMPARE(shown(0), (QStringList { "a0", "a1" }));
        QVERIFY(!table->isExpanded({ 0, 2 }));
        source->rows = { 3, 1 };
        table->reloadData();
        QCOMPARE(shown(0), (QStringList { "a0", "a1", "a2" }));
        QVERIFY(table->isExpanded({ 1, 0 }));
    }
};

QTEST_MAIN(TestExpandableTable)
#include "tst_expandabletable.moc"
