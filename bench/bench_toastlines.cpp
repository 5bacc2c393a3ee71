// Breaking a toast's text into its lines: a server message of N characters, plain words against one full of
// straight quotes (each of which must know whether it opens) and tabs and spaces, alone or between two words (each
// break among them looks past the white space on both sides), at the toast's width.
#include "BenchMain.h"
#include "ui/BalancedLabel.h"
#include "ui/Font.h"

#include <benchmark/benchmark.h>

namespace {
void breakLines(benchmark::State &state, const QString &text)
{
    BalancedLabel label;
    label.setFont(Font::system(14));
    label.setNumberOfLines(3);
    label.resize(160, 60);
    label.setText(text);
    for (auto _ : state) {
        // A width the label has not broken for, so each iteration breaks anew.
        label.resize(label.width() == 160 ? 161 : 160, 60);
        benchmark::DoNotOptimize(label.lines());
    }
}

// The unit repeated to the benchmark's length.
QString filled(const benchmark::State &state, const QString &unit)
{
    return unit.repeated(int(state.range(0) / unit.size()));
}

void BM_ToastLinesWords(benchmark::State &state)
{
    breakLines(state, filled(state, QStringLiteral("ab ")));
}

void BM_ToastLinesQuotes(benchmark::State &state)
{
    breakLines(state, filled(state, QStringLiteral("\" ")));
}

void BM_ToastLinesWhiteSpace(benchmark::State &state)
{
    breakLines(state, filled(state, QStringLiteral("\t ")));
}

// The same between two words: every break among them leaves one word once the white space is trimmed.
void BM_ToastLinesWhiteSpaceBetweenWords(benchmark::State &state)
{
    breakLines(state, QStringLiteral("请") + filled(state, QStringLiteral("\t ")) + QStringLiteral("稍候"));
}
} // namespace

BENCHMARK(BM_ToastLinesWords)->Arg(1000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToastLinesQuotes)->Arg(1000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToastLinesWhiteSpace)->Arg(1000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToastLinesWhiteSpaceBetweenWords)->Arg(1000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
