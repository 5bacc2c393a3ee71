// Paint cost of one frame of the map's notice line: a 100,000-character notice against a 20-character one,
// each frame a step of the scroll drawn into the line's own size, as the window would.
#include "BenchMain.h"
#include "ui/Font.h"
#include "ui/MarqueeLabel.h"

#include "support/ManualClock.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {
void BM_NoticeFrame(benchmark::State &state)
{
    ManualClock clock;
    Scheduler::setInstance(&clock);
    {
        MarqueeLabel label;
        label.resize(375, 40);
        label.setFont(Font::system(14));
        label.setTextColor(Qt::red);
        label.setScrollSpeed(30);
        label.setLapPause(0);
        label.setText(QString(int(state.range(0)), QChar(u'告')));
        label.show();
        QImage frame(label.size() * 2, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(2);
        for (auto _ : state) {
            clock.advance(16);
            frame.fill(Qt::white);
            label.render(&frame);
            benchmark::DoNotOptimize(frame.constBits());
        }
        state.counters["scrolling"] = label.isScrolling() ? 1 : 0;
    }
    Scheduler::setInstance(nullptr);
}
} // namespace

BENCHMARK(BM_NoticeFrame)->Arg(20)->Arg(100000);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
