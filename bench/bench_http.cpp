// HttpClient against a bare QNetworkAccessManager, both fetching from the loopback backend fake. CPU time is the
// whole process's: libcurl works on the calling thread, the manager on a thread of its own.
#include "BenchMain.h"
#include "net/HttpClient.h"
#include "support/BackendFake.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

BackendFake *g_fake = nullptr;
QString g_baseUrl;
HttpClient::Parameters g_params;

// About 1 KB of pretty-printed arguments with Chinese text, as a station query carries.
QString kilobyteJson()
{
    QJsonObject args { { "consNo", "1000000001" }, { "measureModel", "1" }, { "reqtype", "02" } };
    for (int i = 0; QJsonDocument(args).toJson().size() < 1024; ++i)
        args.insert(QStringLiteral("stakeName%1").arg(i), QStringLiteral("北京市朝阳区 充电站 #%1 & more=text").arg(i));
    return QString::fromUtf8(QJsonDocument(args).toJson());
}

QJsonArray stationData()
{
    QJsonArray stations;
    for (int i = 0; i < 6; ++i) {
        stations.append(QJsonObject { { "stationName", QStringLiteral("充电站%1").arg(i) }, { "latitude", "39.9" },
            { "longitude", "116.4" }, { "address", "北京市朝阳区某路某号" }, { "freeNum", QString::number(i) } });
    }
    return stations;
}

void spinUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_HttpClientGet(benchmark::State &state)
{
    HttpClient client;
    QObject context;
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        client.get(
            g_baseUrl, g_params, &context,
            [&](HttpOperation *, const QJsonValue &reply) {
                ok = reply.toObject().value("data").toArray().size() == 6;
                done = true;
            },
            [&](HttpOperation *, const HttpError &) { done = true; });
        spinUntil([&]() { return done; });
        g_fake->clear();
        if (!ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
}

void BM_BareNetworkAccessManagerGet(benchmark::State &state)
{
    QNetworkAccessManager manager;
    const QUrl url = QUrl::fromEncoded(HttpClient::urlWithQuery(g_baseUrl, HttpClient::formEncode(g_params)));
    for (auto _ : state) {
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        spinUntil([&]() { return reply->isFinished(); });
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const bool ok = document.object().value("data").toArray().size() == 6;
        delete reply;
        g_fake->clear();
        if (!ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
}

BENCHMARK(BM_HttpClientGet)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BareNetworkAccessManagerGet)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Keeps the median of each benchmark's repetitions so the ratio can be printed at the end; one slow repetition
// from elsewhere on the machine moves a mean, not a median. A single repetition has no aggregates: its run stands in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                || (run.run_type == Run::RT_Iteration && runs.size() == 1)) {
                realMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realMedians;
    std::map<std::string, double> cpuMedians;
};

} // namespace

int main(int argc, char **argv)
{
    keepFreedMemory();
    QCoreApplication app(argc, argv);
    BackendFake fake;
    g_fake = &fake;
    g_baseUrl = fake.baseUrl().toString() + QStringLiteral("/portal/vomiraAppServcie/rest/servcie/getAppInfo?");
    g_params = { { "methodName", "getStakeList" }, { "jsonString", kilobyteJson() } };
    fake.setDefault("getStakeList", BackendFake::ok(stationData()));

    // Ten interleaved repetitions, so load from elsewhere on the machine falls on both sides alike. Put before the
    // command line's own arguments, which therefore override them.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=10";
    args.insert(args.begin() + 1, { interleave, repetitions });
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto *kind : { "real", "cpu" }) {
        auto &medians = std::string(kind) == "real" ? reporter.realMedians : reporter.cpuMedians;
        const double client = medians["BM_HttpClientGet"];
        const double bare = medians["BM_BareNetworkAccessManagerGet"];
        if (client > 0 && bare > 0)
            std::printf(
                "median %s time per request: HttpClient %.1f us, bare QNetworkAccessManager %.1f us, ratio %.2fx\n",
                kind, client, bare, client / bare);
    }
    benchmark::Shutdown();
    return 0;
}
