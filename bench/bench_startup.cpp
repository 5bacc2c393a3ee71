// Whole-process start-up to the first painted frame: the app's tab shell (launch hold 0, second launch, offscreen)
// against a minimal Qt Widgets program showing a 375 × 667 window with one Chinese label. Both end through the same
// probe (AMPORA_EXIT_AFTER_FIRST_FRAME=1) and are timed from process start to exit, in the same run.
#include "BenchMain.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {
QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

QProcessEnvironment environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("AMPORA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("AMPORA_LAUNCH_HOLD_MS"), QStringLiteral("0"));
    // Nothing answers there: requests fail without holding anything up.
    env.insert(QStringLiteral("AMPORA_BASE_URL"), QStringLiteral("http://127.0.0.1:9/"));
    env.insert(QStringLiteral("AMPORA_MAP_URL"), QStringLiteral("http://127.0.0.1:9/"));
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(name), home().path() + QLatin1Char('/') + QString::fromLatin1(name));
    return env;
}

bool runOnce(const QString &program, double *ms)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    *ms = double(timer.nsecsElapsed()) / 1e6;
    return true;
}

void launch(benchmark::State &state, const QString &program)
{
    double ms = 0;
    // The first launch (guide pages, cold caches) is not what is measured.
    if (!runOnce(program, &ms) || !runOnce(program, &ms)) {
        state.SkipWithError("the program did not reach its first frame");
        return;
    }
    for (auto _ : state) {
        if (!runOnce(program, &ms)) {
            state.SkipWithError("the program did not reach its first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
} // namespace

static void BM_BareWindowProcess(benchmark::State &state)
{
    launch(state, QStringLiteral(AMPORA_BARE_BINARY));
}
BENCHMARK(BM_BareWindowProcess)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

static void BM_TabShellProcess(benchmark::State &state)
{
    launch(state, QStringLiteral(AMPORA_APP_BINARY));
}
BENCHMARK(BM_TabShellProcess)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Both programs launched in turn, so that a change in the machine's load falls on both alike: the medians of the
// pairs and the ratio of the app's to the bare window's.
static void BM_TabShellAgainstBareWindow(benchmark::State &state)
{
    const QString bare = QStringLiteral(AMPORA_BARE_BINARY);
    const QString app = QStringLiteral(AMPORA_APP_BINARY);
    double ms = 0;
    if (!runOnce(bare, &ms) || !runOnce(app, &ms) || !runOnce(app, &ms)) {
        state.SkipWithError("a program did not reach its first frame");
        return;
    }
    std::vector<double> bareMs, appMs;
    for (auto _ : state) {
        double b = 0, a = 0;
        if (!runOnce(bare, &b) || !runOnce(app, &a)) {
            state.SkipWithError("a program did not reach its first frame");
            return;
        }
        bareMs.push_back(b);
        appMs.push_back(a);
        state.SetIterationTime((a + b) / 1000.0);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    state.counters["bare_ms"] = median(bareMs);
    state.counters["app_ms"] = median(appMs);
    state.counters["ratio"] = median(appMs) / median(bareMs);
}
BENCHMARK(BM_TabShellAgainstBareWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
