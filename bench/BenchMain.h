#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

// The common main of the benchmark programs: an offscreen application (unless a platform is named), then every
// registered benchmark. setup runs once the application exists; teardown after the last benchmark, while it still
// exists (widgets a benchmark kept must go before it).
inline int runBenchmarks(
    int argc, char **argv, const std::function<void()> &setup = {}, const std::function<void()> &teardown = {})
{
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
