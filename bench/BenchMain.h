#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <climits>
#include <functional>

// How the figures are taken: see README.md next to this file.

// glibc keeps what is freed for the next allocation: no block is mapped on its own and the heap's top is never
// handed back. Otherwise whether a block of a given size is handed back depends on what was freed before, and an
// iteration can spend more time faulting pages in again than in the code it measures. Set before anything runs,
// so every benchmark and its yardstick allocate alike.
inline void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, INT_MAX);
    mallopt(M_TRIM_THRESHOLD, -1);
}

// What the event loop does between two frames: the posted events (updates, polish requests, the frame painted),
// then what deleteLater() left. A loop that drives widgets and never returns to the event loop piles these up in
// the event queue, which every update() walks, so its cost per iteration grows with the iteration count.
inline void runPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void runPostedEventsUntimed(benchmark::State &state)
{
    state.PauseTiming();
    runPostedEvents();
    state.ResumeTiming();
}

inline long pageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The work once untimed, then once per iteration: the side measured and its yardstick both start with their
// buffers grown and the heap sized for them. The page faults per iteration show that none are left to measure.
template <typename Work> void timeWarm(benchmark::State &state, const Work &work)
{
    {
        auto first = work();
        benchmark::DoNotOptimize(first);
    }
    const long faults = pageFaults();
    for (auto _ : state) {
        auto result = work();
        benchmark::DoNotOptimize(result);
    }
    state.counters["page_faults"]
        = benchmark::Counter(double(pageFaults() - faults), benchmark::Counter::kAvgIterations);
}

// The common main of the benchmark programs: an offscreen application (unless a platform is named), then every
// registered benchmark. setup runs once the application exists; teardown after the last benchmark, while it still
// exists (widgets a benchmark kept must go before it).
inline int runBenchmarks(
    int argc, char **argv, const std::function<void()> &setup = {}, const std::function<void()> &teardown = {})
{
    keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setup)
        setup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (teardown)
        teardown();
    return 0;
}
