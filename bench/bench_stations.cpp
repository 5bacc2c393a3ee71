// A "getStakeList" reply into station records, against QJsonDocument::fromJson alone on the same bytes; and the map
// screen's whole handling of a reply (records, then one pin per station on the map, the old pins gone, one frame
// painted) at 1k, 10k and 50k stations, with the memory each station keeps while it is on the map. One run.
#include "BenchMain.h"
#include "app/AppDelegate.h"
#include "map/MapView.h"
#include "stations/ChargingViewController.h"
#include "stations/MapDataModel.h"
#include "support/AppHarness.h"
#include "ui/Window.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <memory>

namespace {
QByteArray reply(int count)
{
    static std::map<int, QByteArray> replies;
    auto &bytes = replies[count];
    if (!bytes.isEmpty())
        return bytes;
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        data.append(QJsonObject{{"stakeName", QStringLiteral("望京充电站%1").arg(i)},
                                {"stakeAddr", QStringLiteral("北京市朝阳区望京街%1号").arg(i)},
                                {"latitude", 39.9 + (i % 317) * 1e-3},
                                {"longitude", QString::number(116.3 + (i / 317) * 1e-3, 'f', 6)},
                                {"isthird", QString::number(i % 4)},
                                {"chargeStatus", QString::number(i % 3)},
                                {"directPile", i % 7},
                                {"alternatingPile", QString::number(i % 5)},
                                {"feesStandard", "免费"},
                                {"openingHour", "00:00-24:00"},
                                {"parkingPlace", "地下停车场"},
                                {"chargeServiceFees", "1.5元/度"},
                                {"equipNo", QStringLiteral("EQ%1").arg(i)},
                                {"stakeTotal", i % 12},
                                {"isGs", "0"},
                                {"isuse", "1"},
                                {"maxOutPower", "60kW"},
                                {"maxOutVolt", "750V"},
                                {"stationCollectionId", QJsonValue::Null}});
    }
    bytes = QJsonDocument(QJsonObject{{"result", "1"}, {"message", "成功"}, {"data", data}})
                .toJson(QJsonDocument::Compact);
    return bytes;
}

// The app's path: the reply's bytes straight into records, by a reader kept from reply to reply as the map
// screen keeps its own.
QList<MapDataModel> records(const QByteArray &bytes)
{
    static MapDataModel::ListReader reader;
    return reader.read(bytes)->data;
}

// Resident memory, counted from the page tables (the kernel's running totals lag behind the latest page faults).
size_t residentBytes()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

// The tab shell on its second launch, on the fakes; its map screen shown.
struct App {
    AppHarness harness;
    ChargingViewController *screen = nullptr;
    QImage frame{QSize(375, 667) * 2, QImage::Format_ARGB32_Premultiplied};

    App()
    {
        harness.launch();
        harness.relaunch();
        screen = harness.app().window()->findChild<ChargingViewController *>();
        frame.setDevicePixelRatio(2);
        // A street-level view inside the stations' area, as after a fix: a few hundred pins in sight.
        map()->setCenter({40.0, 116.33}, 15, false);
    }
    MapView *map() const { return screen->findChild<MapView *>(); }
    void show(QList<MapDataModel> list)
    {
        screen->showStations(std::move(list));
        // The pins replaced are deleted once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        map()->render(&frame);
    }
};

// Made on first use and ended before the application: its widgets cannot outlive it.
std::unique_ptr<App> &appHolder()
{
    static std::unique_ptr<App> a;
    return a;
}

App &app()
{
    if (!appHolder())
        appHolder() = std::make_unique<App>();
    return *appHolder();
}
} // namespace

static void BM_FromJsonOnly(benchmark::State &state)
{
    const QByteArray bytes = reply(int(state.range(0)));
    timeWarm(state, [&] { return QJsonDocument::fromJson(bytes); });
}
BENCHMARK(BM_FromJsonOnly)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

static void BM_StakeListToRecords(benchmark::State &state)
{
    const QByteArray bytes = reply(int(state.range(0)));
    timeWarm(state, [&] { return records(bytes); });
}
BENCHMARK(BM_StakeListToRecords)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

static void BM_StakeListToPins(benchmark::State &state)
{
    App &a = app();
    const QByteArray bytes = reply(int(state.range(0)));
    a.show({});
    for (auto _ : state)
        a.show(records(bytes));
    // What the stations keep while they are on the map: records, pins and the map's own entries.
    a.show({});
    const size_t before = mallinfo2().uordblks;
    a.show(records(bytes));
    const size_t after = mallinfo2().uordblks;
    state.counters["bytes_per_station"] = double(after - before) / double(state.range(0));
    state.counters["pins"] = double(a.map()->annotations().size());
    a.show({});
}
BENCHMARK(BM_StakeListToPins)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// What a station reader keeps between replies once it has read a list this long: the resident memory it adds,
// taken with every freed page handed back. Last, as that hand-back leaves the next reply to fault its memory in.
static void BM_StationReaderMemory(benchmark::State &state)
{
    const QByteArray bytes = reply(int(state.range(0)));
    double kept = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t start = residentBytes();
        MapDataModel::ListReader reader;
        benchmark::DoNotOptimize(reader.read(bytes));
        malloc_trim(0);
        kept = double(residentBytes()) - double(start);
    }
    state.counters["bytes_per_station"] = kept / double(state.range(0));
}
BENCHMARK(BM_StationReaderMemory)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, {}, [] { appHolder().reset(); });
}
