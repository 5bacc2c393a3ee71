// The charging record lists against their length: reloadData and a one-row scroll step with 10,000 records should
// cost what they do with 15, and fewer than 40 cell widgets should ever be alive.
#include "BenchMain.h"
#include "app/KvSimpleManager.h"
#include "charging/AllProgramViewController.h"
#include "charging/ChongdianHeardView.h"
#include "charging/ChongdianViewController.h"
#include "charging/ScanAllListViewController.h"
#include "support/BackendFake.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {
// Charge code orders whose fields vary with the index. For i = 4: isEffect "02", verifyCode
// 60000004, obtainFrom "02" (even index) and address number 4.
QJsonArray orders(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out << QJsonObject{{"isEffect", QString("0%1").arg(1 + i % 3)}, {"verifyCode", QString::number(60000000 + i)},
                           {"rcvAmt", "30.00"}, {"updateTime", "2026-12-01 10:00:00"}, {"expireTime", "2027-03-01"},
                           {"obtainFrom", i % 2 ? "01" : "02"}, {"typeCode", "4"}, {"measureModel", "2"},
                           {"stakeAddr", QString("北京市朝阳区望京街%1号").arg(i)}};
    return out;
}
// Scan records: codeStatus cycles through "0" to "2", and checkCode and equipNo are offsets of the
// index.
QJsonArray scans(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out << QJsonObject{{"codeStatus", QString::number(i % 3)}, {"checkCode", QString::number(100000 + i)},
                           {"forwardMoney", 30}, {"operTime", "1765584000000"}, {"equipNo", QString::number(1101000000 + i)},
                           {"stakeAddr", QString("北京市朝阳区望京街%1号").arg(i)}};
    return out;
}

// Selects which list page Page builds and which backend method feeds it.
enum class Kind { CodeRecords, ScanRecords, TabRecords };

// One list page in a shown window, its records served by the loopback backend.
struct Page {
    // Declared first, so it is constructed before the window and destroyed after it, and the page
    // that the window owns as a child goes with the window.
    BackendFake backend;
    Window window;
    // The window owns the page through setParent; the QPointer only observes it.
    QPointer<ViewController> page;
    TableView *table = nullptr;
    int rows = 0;
    // Pixels moved per scroll step: 99 by default, overridden per kind.
    int step = 99;

    Page(Kind kind, int n)
    {
        // Exported before the page is constructed.
        qputenv("AMPORA_BASE_URL", backend.baseUrl().toString().toUtf8());
        KvSimpleManager *session = KvSimpleManager::sharedInstance();
        session->mobile = "13800138000";
        session->setIsLogin(true);
        session->mobile = "13800138000";
        // Returns how many records the page currently holds; the wait loop and the final row count
        // both rely on it.
        std::function<int()> loaded;
        if (kind == Kind::CodeRecords) {
            backend.setDefault("queryChargeCodeOrderInfo", BackendFake::ok(orders(n)));
            auto *list = new AllProgramViewController;
            table = list->tableView();
            loaded = [list] { return int(list->records().size()); };
            page = list;
        } else if (kind == Kind::ScanRecords) {
            backend.setDefault("queryMarkVerifyList", BackendFake::ok(scans(n)));
            auto *list = new ScanAllListViewController;
            list->loadViewIfNeeded();
            table = list->tableView();
            loaded = [list] { return int(list->dataArray().size()); };
            page = list;
            step = 159;
        } else {
            // The tab's common-station query is answered with an empty array, and its records come
            // from querySpreChargeInfo.
            backend.setDefault("queryCommonStation", BackendFake::ok(QJsonArray()));
            backend.setDefault("querySpreChargeInfo", BackendFake::ok(orders(n)));
            auto *tab = new ChongdianViewController;
            tab->loadViewIfNeeded();
            table = tab->tableView();
            loaded = [tab] { return int(tab->moneyArray().size()); };
            page = tab;
            step = 148;
        }
        page->setParent(&window);
        page->setGeometry(0, 64, Window::kWidth, Window::kHeight - 64 - 49);
        window.show();
        QElapsedTimer timer;
        timer.start();
        // Runs the event loop in 10 ms slices until all n records are present or 30 s have passed.
        // A short count is not fatal here; report() flags it later.
        while (loaded() < n && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (kind == Kind::TabRecords) {
            // The header is deleted when this block ends; the call receives it with index set to
            // 1.
            std::unique_ptr<ChongdianHeardView> header(ChongdianHeardView::getInstanceWrite());
            header->index = 1;
            static_cast<ChongdianViewController *>(page.data())->heardButtonClickWithHeader(header.get());
        }
        QCoreApplication::processEvents();
        // Counted after a last processEvents, so that whatever the header call posted has been
        // handled.
        rows = loaded();
    }

    int cells() const
    {
        runPostedEvents();
        return int(table->findChildren<TableViewCell *>().size());
    }

    // The caller keeps offset and direction across iterations. With step 159, max 300 and offset
    // 159: 318 > 300, so direction flips and offset returns to 0.
    void scroll(int &offset, int &direction) const
    {
        const int max = table->contentSize().height() - table->viewport()->height();
        if (offset + direction * step > max || offset + direction * step < 0)
            direction = -direction;
        offset += direction * step;
        table->setContentOffset(QPoint(0, offset));
    }

    // The row count is checked first, so a page whose records never arrived reports that error and
    // not the cell count.
    void report(benchmark::State &state, int wanted) const
    {
        const int alive = cells();
        state.counters["cells"] = alive;
        state.counters["rows"] = rows;
        if (rows != wanted)
            state.SkipWithError("records did not arrive");
        else if (alive >= 40)
            state.SkipWithError("40 or more cell widgets alive");
    }
};

void reload(benchmark::State &state, Kind kind)
{
    Page page(kind, int(state.range(0)));
    for (auto _ : state) {
        // Only reloadData is timed; the posted events it caused run untimed.
        page.table->reloadData();
        runPostedEventsUntimed(state);
    }
    page.report(state, int(state.range(0)));
}

void scrollStep(benchmark::State &state, Kind kind)
{
    Page page(kind, int(state.range(0)));
    int offset = 0, direction = 1;
    for (auto _ : state) {
        // Only setContentOffset is timed, with the bounce carried in the local offset and
        // direction.
        page.scroll(offset, direction);
        runPostedEventsUntimed(state);
    }
    page.report(state, int(state.range(0)));
}

void BM_CodeRecordsReload(benchmark::State &s) { reload(s, Kind::CodeRecords); }
void BM_CodeRecordsScrollStep(benchmark::State &s) { scrollStep(s, Kind::CodeRecords); }
void BM_ScanRecordsReload(benchmark::State &s) { reload(s, Kind::ScanRecords); }
void BM_ScanRecordsScrollStep(benchmark::State &s) { scrollStep(s, Kind::ScanRecords); }
void BM_TabRecordsReload(benchmark::State &s) { reload(s, Kind::TabRecords); }
void BM_TabRecordsScrollStep(benchmark::State &s) { scrollStep(s, Kind::TabRecords); }
} // namespace

// Both lengths run the same number of iterations.
BENCHMARK(BM_CodeRecordsReload)->Arg(15)->Arg(10000)->Iterations(1000);
// Scroll steps run 2,000 iterations, twice as many as reloads.
BENCHMARK(BM_CodeRecordsScrollStep)->Arg(15)->Arg(10000)->Iterations(2000);
BENCHMARK(BM_ScanRecordsReload)->Arg(15)->Arg(10000)->Iterations(1000);
BENCHMARK(BM_ScanRecordsScrollStep)->Arg(15)->Arg(10000)->Iterations(2000);
BENCHMARK(BM_TabRecordsReload)->Arg(15)->Arg(10000)->Iterations(1000);
BENCHMARK(BM_TabRecordsScrollStep)->Arg(15)->Arg(10000)->Iterations(2000);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
