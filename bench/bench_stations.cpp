// Parsing a 10,000-station "getStakeList" reply into station records, against QJsonDocument::fromJson alone on the
// same bytes, in the same run.
#include "stations/MapDataModel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {
QByteArray reply()
{
    static const QByteArray bytes = [] {
        QJsonArray data;
        for (int i = 0; i < 10000; ++i) {
            data.append(QJsonObject{{"stakeName", QStringLiteral("望京充电站%1").arg(i)},
                                    {"stakeAddr", QStringLiteral("北京市朝阳区望京街%1号").arg(i)},
                                    {"latitude", 39.9 + i * 1e-5},
                                    {"longitude", QString::number(116.4 + i * 1e-5, 'f', 6)},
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
        return QJsonDocument(QJsonObject{{"result", "1"}, {"message", "成功"}, {"data", data}})
            .toJson(QJsonDocument::Compact);
    }();
    return bytes;
}
} // namespace

static void BM_FromJsonOnly(benchmark::State &state)
{
    const QByteArray bytes = reply();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_FromJsonOnly)->Unit(benchmark::kMillisecond);

static void BM_StakeListToRecords(benchmark::State &state)
{
    const QByteArray bytes = reply();
    for (auto _ : state) {
        const QJsonArray data = QJsonDocument::fromJson(bytes).object().value(QLatin1String("data")).toArray();
        std::vector<MapDataModel> records;
        records.reserve(data.size());
        for (const QJsonValue &item : data)
            records.push_back(MapDataModel::initMapDataWithDictionary(item));
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_StakeListToRecords)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
