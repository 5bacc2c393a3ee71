// Start-up to the first painted frame of the tab shell (launch hold 0, offscreen), against a bare Qt window
// with one label, measured in the same run.
#include "app/AppDelegate.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <benchmark/benchmark.h>

static void BM_BareWindowFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        window.setFixedSize(375, 667);
        QLabel label(QStringLiteral("Ampora"), &window);
        window.show();
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_TabShellFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<AppHarness>();
        // Not the first launch: the tab shell is the root.
        UserDefaults::standard()->set(QStringLiteral("everLaunched"), true);
        state.ResumeTiming();
        {
            AppDelegate delegate;
            delegate.didFinishLaunchingWithOptions({});
            QPixmap frame = delegate.window()->grab();
            benchmark::DoNotOptimize(frame);
            state.PauseTiming();
        }
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabShellFirstFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
