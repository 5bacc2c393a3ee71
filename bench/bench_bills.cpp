// A bills list of 10,000 movements: parsing the reply into account details against QJsonDocument::fromJson alone on
// the same bytes, and the list's reload with one scroll step against a 15-row list, in the same run.
#include "BenchMain.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "wallet/AccountDetail.h"
#include "wallet/BillListViewController.h"
#include "wallet/BillTableViewCell.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {
// Builds count movement objects whose fields cycle with the index, so that every row differs. For
// i = 3: rcvType 充电消费 (odd index), day 04, minute 03, balance 100 + 3 × 1.25 = 103.75, page 1 + 3
// / 100 = 1, businessType and typeCode "04", rcvAmt 3 × 0.01 + 1 = 1.03, tradeSn T00000003.
QJsonArray rows(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        data.append(QJsonObject { { "rcvType", i % 2 ? QStringLiteral("充电消费") : QStringLiteral("账户充值") },
            { "rcvDate",
                QStringLiteral("2026-12-%1 10:%2:00")
                    .arg(1 + i % 28, 2, 10, QChar('0'))
                    .arg(i % 60, 2, 10, QChar('0')) },
            { "balance", 100 + (i % 4000) * 1.25 }, { "page", 1 + i / 100 }, { "pageSize", 100 },
            { "businessType", QStringLiteral("0%1").arg(1 + i % 4) }, { "consId", "13800138000" },
            { "logicNo", QStringLiteral("L%1").arg(i) }, { "rcvAmt", (i % 500) * 0.01 + 1 },
            { "tradeSn", QStringLiteral("T%1").arg(i, 8, 10, QChar('0')) }, { "rcvId", i },
            { "typeCode", QStringLiteral("0%1").arg(1 + i % 4) } });
    }
    return data;
}

QByteArray reply()
{
    // Function-local static, so the 10,000 rows are built and encoded once per process, and both
    // parse benchmarks read the very same compact bytes.
    static const QByteArray bytes = QJsonDocument(
        QJsonObject { { "result", "1" }, { "message", "成功" },
            { "data", rows(10000) } }).toJson(QJsonDocument::Compact);
    return bytes;
}

// The all-movements list without its request: only its table and records.
class Bills : public BillListViewController {
public:
    Bills()
        : BillListViewController({ QString(), QString(), QStringLiteral("ID1"), 44, true, false })
    {
    }

protected:
    // Makes the table and nothing more; Page fills dataArray itself.
    void viewDidLoad() override { makeTable(); }
};

// One shown window holding the list below a 64-point top strip, plus the scroll position that
// step() carries from one iteration to the next.
struct Page {
    Window window;
    Bills *bills;
    int offset = 0;
    // +1 scrolls down and -1 scrolls up; step() flips it at either end.
    int direction = 1;

    explicit Page(int count)
    {
        bills = new Bills;
        bills->setParent(&window);
        bills->setGeometry(0, 64, Window::kWidth, Window::kHeight - 64);
        // The view is loaded before the records are assigned so that tableView exists. Showing the
        // window, reloading and processing events before any timing makes the first layout happen
        // here rather than in the first iteration.
        bills->loadViewIfNeeded();
        bills->dataArray = AccountDetail::listFrom(rows(count));
        window.show();
        bills->tableView->reloadData();
        QCoreApplication::processEvents();
    }
    void step()
    {
        TableView *table = bills->tableView;
        // One 44-point step that bounces at the ends. With max 100 and offset 88, 88 + 44 = 132
        // exceeds max, so direction becomes -1 and offset goes back to 44.
        const int max = table->contentSize().height() - table->viewport()->height();
        if (offset + direction * 44 > max || offset + direction * 44 < 0)
            direction = -direction;
        offset += direction * 44;
        table->setContentOffset(QPoint(0, offset));
    }
    int cells() const
    {
        // Cells released through deleteLater would still be found as children, so the posted
        // events run before the count.
        runPostedEvents();
        return int(bills->tableView->findChildren<TableViewCell *>().size());
    }
};
} // namespace

static void BM_FromJsonOnly(benchmark::State &state)
{
    const QByteArray bytes = reply();
    // The yardstick: parsing alone, with no records built.
    timeWarm(state, [&] { return QJsonDocument::fromJson(bytes); });
}
BENCHMARK(BM_FromJsonOnly)->Unit(benchmark::kMillisecond);

static void BM_BillsToRecords(benchmark::State &state)
{
    const QByteArray bytes = reply();
    timeWarm(state, [&] {
        // The whole path: parse, take the "data" array, build the records.
        return AccountDetail::listFrom(QJsonDocument::fromJson(bytes).object().value(QLatin1String("data")).toArray());
    });
}
BENCHMARK(BM_BillsToRecords)->Unit(benchmark::kMillisecond);

static void BM_ReloadAndStep(benchmark::State &state)
{
    // range(0) is the number of rows, 15 or 10,000.
    Page page(int(state.range(0)));
    for (auto _ : state) {
        page.bills->tableView->reloadData();
        page.step();
        // Drained outside the timing; otherwise the queue and the cost of each update would grow
        // with the iteration count.
        runPostedEventsUntimed(state);
    }
    const int alive = page.cells();
    state.counters["cells"] = alive;
    // A count at or above the threshold fails the run rather than only reporting it.
    if (alive >= 40)
        state.SkipWithError("40 or more cell widgets alive");
}
BENCHMARK(BM_ReloadAndStep)->Arg(15)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
