// Table cost against its length: a 10,000-row table should cost what a 15-row one does, because
// only the rows on screen exist as cells and leaving rows are reused by the ones coming in.
#include "BenchMain.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {
class Stations : public TableViewDataSource, public TableViewDelegate {
public:
    int rows = 0;
    int numberOfRows(TableView *, int) override { return rows; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("Cell"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Subtitle, QStringLiteral("Cell"));
            cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
        }
        cell->textLabel()->setText(QStringLiteral("充电站 %1").arg(path.row));
        cell->detailTextLabel()->setText(QStringLiteral("快充 %1 · 慢充 %2").arg(path.row % 7).arg(path.row % 5));
        return cell;
    }
    void didSelectRow(TableView *, const IndexPath &) override { }
};

// A list filling a tab page (667 - 64 - 49 points) in a shown window.
struct Page {
    Window window;
    Stations stations;
    TableView *table;

    explicit Page(int rows)
    {
        stations.rows = rows;
        table = new TableView(TableView::Style::Plain, &window);
        table->setGeometry(0, 64, Window::kWidth, Window::kHeight - 64 - 49);
        table->setDataSource(&stations);
        table->setDelegate(&stations);
        window.show();
        QCoreApplication::processEvents();
    }

    int cells() const
    {
        runPostedEvents();
        return int(table->findChildren<TableViewCell *>().size());
    }

    // One row further each call, turning back at either end, so both lengths bring in one row per step.
    void step(int &offset, int &direction) const
    {
        const int max = table->contentSize().height() - table->viewport()->height();
        if (offset + direction * 44 > max || offset + direction * 44 < 0)
            direction = -direction;
        offset += direction * 44;
        table->setContentOffset(QPoint(0, offset));
    }

    void report(benchmark::State &state) const
    {
        const int alive = cells();
        state.counters["cells"] = alive;
        if (alive >= 40)
            state.SkipWithError("40 or more cell widgets alive");
    }
};

void BM_ReloadData(benchmark::State &state)
{
    Page page(int(state.range(0)));
    for (auto _ : state) {
        page.table->reloadData();
        runPostedEventsUntimed(state);
    }
    page.report(state);
}

void BM_ScrollStep(benchmark::State &state)
{
    Page page(int(state.range(0)));
    int offset = 0;
    int direction = 1;
    for (auto _ : state) {
        page.step(offset, direction);
        runPostedEventsUntimed(state);
    }
    page.report(state);
}

// The same step with the frame painted, as a person would see it.
void BM_ScrollFrame(benchmark::State &state)
{
    Page page(int(state.range(0)));
    int offset = 0;
    int direction = 1;
    for (auto _ : state) {
        page.step(offset, direction);
        page.table->viewport()->repaint();
        runPostedEventsUntimed(state);
    }
    page.report(state);
}

// Down the whole list a screen at a time: the cost per row brought in, and the cells it took.
void BM_ScrollThrough(benchmark::State &state)
{
    Page page(int(state.range(0)));
    const int height = page.table->viewport()->height();
    int64_t rows = 0;
    for (auto _ : state) {
        page.table->setContentOffset(QPoint(0, 0));
        const int max = page.table->contentSize().height() - height;
        for (int y = height; y < max; y += height)
            page.table->setContentOffset(QPoint(0, y));
        page.table->setContentOffset(QPoint(0, max));
        rows += state.range(0);
    }
    state.SetItemsProcessed(rows);
    page.report(state);
}
// "Load more": ten pages of 50 rows appended under 10,000, each announced with insertRows. Only the appends are
// timed; the list goes back to 10,000 rows between runs. Compare with BM_ReloadData/10000.
void BM_LoadMore(benchmark::State &state)
{
    Page page(10000);
    for (auto _ : state) {
        page.stations.rows = 10000;
        page.table->reloadData();
        runPostedEvents();
        const auto start = std::chrono::steady_clock::now();
        for (int p = 0; p < 10; ++p) {
            QList<IndexPath> paths;
            for (int r = 0; r < 50; ++r)
                paths.append(IndexPath { 0, page.stations.rows + r });
            page.stations.rows += 50;
            page.table->insertRows(paths);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (page.table->numberOfRows(0) != 10500)
        state.SkipWithError("rows not appended");
    page.report(state);
}
} // namespace

// Both lengths run the same number of iterations.
BENCHMARK(BM_ReloadData)->Arg(15)->Arg(10000)->Iterations(1000);
BENCHMARK(BM_LoadMore)->UseManualTime();
BENCHMARK(BM_ScrollStep)->Arg(15)->Arg(10000)->Iterations(2000);
BENCHMARK(BM_ScrollFrame)->Arg(15)->Arg(10000)->Iterations(500);
BENCHMARK(BM_ScrollThrough)->Arg(10000);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
