// The station lists against their length: the nearby list, the favourites and the correction records with 10,000
// rows should reload and scroll as the same page with 15 rows does, with fewer than 40 cell widgets alive; and the
// city picker should open about as fast as a bare table of the same rows reloads.
#include "BenchMain.h"
#include "app/MyNavgation.h"
#include "stations/CityChooseViewController.h"
#include "stations/InquireCorrectionViewController.h"
#include "stations/MyCollectedViewController.h"
#include "stations/NearbyViewController.h"
#include "support/BackendFake.h"
#include "ui/Animations.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {
// Makes the fake on the first call and points AMPORA_BASE_URL and AMPORA_MAP_URL at it, so any
// page that reads those variables must be made after this call; main's setup lambda makes it.
BackendFake *backend()
{
    // The lambda runs once, on the first call; later calls return the same fake.
    static BackendFake *fake = [] {
        auto *f = new BackendFake;
        qputenv("AMPORA_BASE_URL", f->baseUrl().toString().toUtf8());
        qputenv("AMPORA_MAP_URL", f->baseUrl().toString().toUtf8());
        return f;
    }();
    return fake;
}

// Builds n station objects numbered by row. Latitude steps 1e-5 per row, so row 3 gives
// "39.990030". Pile counts cycle through i % 3 and i % 5, and collection ids start at 1.
QJsonArray stations(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{"stakeName", QStringLiteral("望京充电站%1").arg(i)},
                               {"stakeAddr", QStringLiteral("北京市朝阳区望京街%1号").arg(i)},
                               {"latitude", QString::number(39.99 + i * 1e-5, 'f', 6)},
                               {"longitude", "116.480000"},
                               {"directPile", QString::number(i % 3)},
                               {"alternatingPile", QString::number(i % 5)},
                               {"feesStandard", "免费"},
                               {"openingHour", "00:00-24:00"},
                               {"parkingPlace", "地下"},
                               {"chargeServiceFees", "1.5元/度"},
                               {"stationCollectionId", i + 1}});
    return out;
}

// Builds n correction records. The address is set only on odd rows, and the parking fee only when
// i % 3 == 0. Row 2 has neither, and row 3 has both. createTime values are milliseconds one minute
// apart.
QJsonArray reports(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{"stakePointName", QStringLiteral("望京充电站%1").arg(i)},
                               {"stakePointAddr", i % 2 ? QStringLiteral("望京街%1号").arg(i) : QString()},
                               {"parkingFee", i % 3 ? QString() : QStringLiteral("5元/小时")},
                               {"createTime", QString::number(1446048000000LL + i * 60000LL)}});
    return out;
}

// One page on a navigation stack in a shown window, its list loaded from the backend fake.
struct Screen {
    Window window;
    MyNavgation *nav;
    ViewController *page = nullptr;
    TableView *table = nullptr;

    // The root is an empty ViewController, so the page under test is pushed above it. The city
    // benchmarks use that root as the parent widget.
    Screen()
    {
        nav = new MyNavgation(new ViewController);
        window.setRootViewController(nav);
        window.show();
        QCoreApplication::processEvents();
    }

    template <typename Ready> void open(ViewController *p, Ready ready)
    {
        page = p;
        nav->pushViewController(p, false);
        QElapsedTimer clock;
        clock.start();
        // Polls in 10 ms slices until ready() holds or 30 s pass. On a timeout the screen is still
        // returned, with whatever the page has loaded.
        while (!ready() && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }

    int cells() const
    {
        // Flushes posted events first, so cells already scheduled for deletion are not counted.
        runPostedEvents();
        return int(table->findChildren<TableViewCell *>().size());
    }

    // Moves 60 points per call and reverses at either end. For example, with max 100, offset 60
    // and direction 1, the next offset would be 120. That exceeds max, so direction becomes -1 and
    // the offset goes to 0.
    void step(int &offset, int &direction) const
    {
        const int max = table->contentSize().height() - table->viewport()->height();
        if (offset + direction * 60 > max || offset + direction * 60 < 0)
            direction = -direction;
        offset += direction * 60;
        table->setContentOffset(QPoint(0, offset));
    }

    void report(benchmark::State &state) const
    {
        // A table that kept a widget per row would exceed 40 here at 10,000 rows, which skips the
        // run with an error.
        const int alive = cells();
        state.counters["cells"] = alive;
        if (alive >= 40)
            state.SkipWithError("40 or more cell widgets alive");
    }
};

// The enumerator's value is the benchmark's first argument; openList casts it back.
enum Kind { Nearby, Favourites, Records };

// Sets the fake's default reply for the endpoint each page calls, pushes the page and waits until
// its data holds exactly `rows` entries. Only then is the page's table taken.
std::unique_ptr<Screen> openList(Kind kind, int rows)
{
    auto screen = std::make_unique<Screen>();
    if (kind == Nearby) {
        backend()->setDefault("getStakeList", BackendFake::ok(stations(rows)));
        auto *page = new NearbyViewController;
        page->lat = "39.990000";
        page->lon = "116.480000";
        screen->open(page, [page, rows] { return page->dataArr().size() == rows; });
        screen->table = page->nearTableView();
    } else if (kind == Favourites) {
        backend()->setDefault("queryChargeCollectionInfo", BackendFake::ok(stations(rows)));
        auto *page = new MyCollectedViewController;
        screen->open(page, [page, rows] { return page->CollectArray().size() == rows; });
        screen->table = page->tabbleview();
    } else {
        backend()->setDefault("queryDealWithErrorChargePile", BackendFake::ok(reports(rows)));
        auto *page = new InquireCorrectionViewController;
        screen->open(page, [page, rows] { return page->dataArray().size() == rows; });
        screen->table = page->tableView();
    }
    return screen;
}

void BM_ReloadData(benchmark::State &state)
{
    // range(0) is the list kind and range(1) is the row count, both set by listArgs.
    auto screen = openList(Kind(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        screen->table->reloadData();
        runPostedEventsUntimed(state);
    }
    screen->report(state);
}

void BM_ScrollStep(benchmark::State &state)
{
    auto screen = openList(Kind(state.range(0)), int(state.range(1)));
    int offset = 0, direction = 1;
    for (auto _ : state) {
        screen->step(offset, direction);
        runPostedEventsUntimed(state);
    }
    screen->report(state);
}

// Registers 3 kinds × 2 lengths, giving six runs per benchmark.
void listArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"list", "rows"});
    for (int kind : {Nearby, Favourites, Records})
        for (int rows : {15, 10000})
            b->Args({kind, rows});
}

// The city picker's rows as a bare table shows them: one section per key, plain cells with the city's name.
class BareCities : public TableViewDataSource, public TableViewDelegate {
public:
    // Sections follow the order of keys. A key missing from cities yields an empty section,
    // because value() returns an empty list.
    QStringList keys;
    QHash<QString, QStringList> cities;
    int numberOfSections(TableView *) override { return int(keys.size()); }
    int numberOfRows(TableView *, int section) override { return int(cities.value(keys.at(section)).size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        // Reuses a cell queued under "Cell" and makes one only when none is free.
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell->textLabel()->setText(cities.value(keys.at(path.section)).value(path.row));
        return cell;
    }
};

// A bare table of the picker's rows made and loaded from nothing, as the picker's own table is when it opens.
void BM_BareCityTableReload(benchmark::State &state)
{
    Screen screen;
    // The picker is loaded only to copy its keys and city lists. Its own table is not used here.
    CityChooseViewController reference;
    reference.loadViewIfNeeded();
    BareCities cities;
    cities.keys = reference.keys();
    cities.cities = reference.cities();
    QWidget *host = screen.nav->viewControllers().first();
    int rows = 0;
    for (const QString &key : cities.keys)
        rows += int(cities.cities.value(key).size());
    // Times construction, show and reload of a fresh table. The deletion and the event flush are
    // paused, so they fall outside the measurement.
    for (auto _ : state) {
        auto *table = new TableView(TableView::Style::Plain, host);
        table->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
        table->setDataSource(&cities);
        table->setDelegate(&cities);
        table->show();
        table->reloadData();
        state.PauseTiming();
        delete table;
        runPostedEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// Opening the picker: the page made where the bare table stands, its city list read and its table loaded.
void BM_CityPickerOpen(benchmark::State &state)
{
    Screen screen;
    QWidget *host = screen.nav->viewControllers().first();
    for (auto _ : state) {
        // The picker is parented to the same host and sized to the same area as the bare table, so
        // the two results compare.
        auto *picker = new CityChooseViewController(host);
        picker->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
        picker->show();
        picker->loadViewIfNeeded();
        picker->tableView()->reloadData();
        state.PauseTiming();
        delete picker;
        runPostedEvents();
        state.ResumeTiming();
    }
}

// The same with the push onto the navigation stack (bar items, appearance calls) that a person's tap makes.
void BM_CityPickerPush(benchmark::State &state)
{
    Screen screen;
    for (auto _ : state) {
        // The pop in the paused part removes the picker, so each iteration pushes onto the same
        // one-page stack.
        auto *picker = new CityChooseViewController;
        screen.nav->pushViewController(picker, false);
        picker->loadViewIfNeeded();
        picker->tableView()->reloadData();
        state.PauseTiming();
        screen.nav->popViewController(false);
        runPostedEvents();
        state.ResumeTiming();
    }
}
} // namespace

// Both lengths run the same number of iterations.
BENCHMARK(BM_ReloadData)->Apply(listArgs)->Iterations(1000);
BENCHMARK(BM_ScrollStep)->Apply(listArgs)->Iterations(2000);
// Without Iterations, the library chooses the count for these three benchmarks.
BENCHMARK(BM_BareCityTableReload);
BENCHMARK(BM_CityPickerOpen);
BENCHMARK(BM_CityPickerPush);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Animations are made instant so that pushes and pops finish without waiting. The fake is
        // created before any benchmark runs.
        Animations::setInstant(true);
        backend();
    });
}
