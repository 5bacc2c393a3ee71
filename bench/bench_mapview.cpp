// Paint cost of the map with 2,000 station pins and 200 labelled cluster pins, against a bare QPainter
// loop that blits the same pixmaps at the same places (the floor for any map widget).
#include "map/MapAnnotation.h"
#include "map/MapAnnotationView.h"
#include "map/MapView.h"
#include "map/MapViewDelegate.h"
#include "ui/Font.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {
constexpr int kStations = 2000;
constexpr int kClusters = 200;
// Screen size in points; frames are rendered at kDpr, so 750 × 1334 pixels.
constexpr QSize kScreen(375, 667);
constexpr qreal kDpr = 2;
// The cluster count label's rectangle in points, relative to the pin's top-left corner.
const QRectF kCountFrame(3, 3.5, 24, 24);

// Draws the pin into a pixmap of twice its point size: a circle of radius w/2 − 1 merged with a
// tail down to the bottom edge. For a 22 × 28 station pin: r = 10, centre (11, 11), tail from (5,
// 17) to (11, 27) to (17, 17), pixmap 44 × 56.
QPixmap drawPin(QSizeF size, QColor color)
{
    QPixmap pm((size * kDpr).toSize());
    pm.setDevicePixelRatio(kDpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = size.width() / 2 - 1;
    QPainterPath path;
    path.addEllipse(QPointF(size.width() / 2, r + 1), r, r);
    QPainterPath tail;
    tail.moveTo(size.width() / 2 - r * 0.6, r * 1.7);
    tail.lineTo(size.width() / 2, size.height() - 1);
    tail.lineTo(size.width() / 2 + r * 0.6, r * 1.7);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    p.drawPath(path.united(tail));
    return pm;
}

// Draws the count the same way the cluster view is configured to draw its label: a 24 × 24 rect
// with radius 12 (a disc), in the same colour, with white bold 12-point text centred.
QPixmap drawCount(const QString &text)
{
    QPixmap pm((kCountFrame.size() * kDpr).toSize());
    pm.setDevicePixelRatio(kDpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x15, 0x65, 0xC0));
    p.drawRoundedRect(QRectF(QPointF(), kCountFrame.size()), 12, 12);
    p.setPen(Qt::white);
    p.setFont(Font::boldSystem(12));
    p.drawText(QRectF(QPointF(), kCountFrame.size()), Qt::AlignCenter, text);
    return pm;
}

class PinDelegate : public MapViewDelegate {
public:
    QPixmap station = drawPin({ 22, 28 }, QColor(0x2E, 0xB8, 0x72));
    QPixmap cluster = drawPin({ 30, 36 }, QColor(0x42, 0x8B, 0xF0));

    MapAnnotationView *viewForAnnotation(MapView *map, MapAnnotation *annotation) override
    {
        // A non-empty subtitle marks a cluster; the id keeps the two kinds in separate reuse
        // queues.
        const bool isCluster = !annotation->subtitle().isEmpty();
        const QString id = isCluster ? QStringLiteral("cluster") : QStringLiteral("station");
        MapAnnotationView *view = map->dequeueReusableAnnotationView(id);
        // Only a new view is configured with image, offset and label style; a dequeued one keeps
        // them from before.
        if (!view) {
            view = new MapAnnotationView(annotation, id);
            view->setImage(isCluster ? cluster : station);
            // Shifted up by half the height, so the tail's bottom, not the middle, sits on the
            // coordinate.
            view->setCenterOffset(QPointF(0, -view->size().height() / 2));
            if (isCluster) {
                view->setLabelFrame(kCountFrame);
                view->setLabelFont(Font::boldSystem(12));
                view->setLabelTextColor(Qt::white);
                view->setLabelBackgroundColor(QColor(0x15, 0x65, 0xC0));
                view->setLabelCornerRadius(12);
            }
        }
        // Set on every call, because a reused view would otherwise keep another pin's count.
        view->setLabelText(isCluster ? annotation->subtitle() : QString());
        return view;
    }
};

struct Blit {
    QPointF at;
    QPixmap pixmap;
};

struct Scene {
    MapView map;
    PinDelegate delegate;
    // The first kStations entries are stations and the rest are clusters; replacePins relies on
    // this order.
    std::vector<Coordinate> points;
    std::vector<Blit> blits;

    // A new set of pins at the same places, as when a reply replaces them.
    QList<MapAnnotation *> replacePins()
    {
        map.removeAllAnnotations();
        // Pending queued calls run here, so that in the replace benchmark they land in the untimed
        // prepare step and not in the timed render.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QList<MapAnnotation *> list;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool cluster = i >= size_t(kStations);
            // Cluster counts run from 2 to 98: i = 2000 gives 2 + 2000 % 97 = 62.
            list << new MapAnnotation(points[i], QString(), cluster ? QString::number(2 + i % 97) : QString());
        }
        map.addAnnotations(list);
        return list;
    }
    // One premultiplied image shared by every benchmark, so none of them allocates a frame per
    // iteration.
    QImage frame { kScreen * kDpr, QImage::Format_ARGB32_Premultiplied };

    Scene()
    {
        frame.setDevicePixelRatio(kDpr);
        map.resize(kScreen);
        map.setCenter({ 31.2304, 121.4737 }, 13, false);
        map.setDelegate(&delegate);
        // Fixed seed, so every run places the pins at the same spots.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0, kScreen.width());
        std::uniform_real_distribution<double> y(0, kScreen.height());
        for (int i = 0; i < kStations + kClusters; ++i)
            points.push_back(map.convertPointToCoordinate({ x(random), y(random) }));
        const QList<MapAnnotation *> list = replacePins();
        // The bare loop draws what the map draws, where the map draws it.
        auto snap = [](QPointF p) { return QPointF(std::round(p.x() * kDpr) / kDpr, std::round(p.y() * kDpr) / kDpr); };
        for (MapAnnotation *a : list) {
            MapAnnotationView *view = map.viewForAnnotation(a);
            const QPointF at = snap(map.frameForAnnotationView(view).topLeft());
            blits.push_back({ at, view->image() });
            if (!view->labelText().isEmpty())
                blits.push_back({ snap(at + kCountFrame.topLeft()), drawCount(view->labelText()) });
        }
    }
};

Scene &scene()
{
    // Built on the first call, after QApplication exists. All four benchmarks share it, so a
    // benchmark that moves the map puts it back.
    static Scene s;
    return s;
}

double g_mapMedian = 0;
double g_replaceMedian = 0;
double g_panMedian = 0;
double g_bareMedian = 0;

// Times only paint; prepare runs before the clock starts. The median comes from nth_element at
// size/2: with 5 samples it is the element at index 2 once partitioned.
template <typename Paint, typename Prepare = void (*)()>
double timeFrames(benchmark::State &state, Paint paint, Prepare prepare = [] {})
{
    std::vector<double> samples;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        paint();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    const double median = samples[samples.size() / 2];
    state.counters["median_ms"] = median;
    return median;
}

void BM_MapViewPaint(benchmark::State &state)
{
    Scene &s = scene();
    g_mapMedian = timeFrames(state, [&s]() {
        s.map.render(&s.frame);
        benchmark::DoNotOptimize(s.frame.constBits());
    });
}
BENCHMARK(BM_MapViewPaint)->Unit(benchmark::kMillisecond);

// The first frame after every pin was replaced (new annotations, views handed out again).
void BM_MapViewFirstFrameAfterReplace(benchmark::State &state)
{
    Scene &s = scene();
    g_replaceMedian = timeFrames(
        state,
        [&s]() {
            s.map.render(&s.frame);
            benchmark::DoNotOptimize(s.frame.constBits());
        },
        [&s]() { s.replacePins(); });
}
BENCHMARK(BM_MapViewFirstFrameAfterReplace)->Unit(benchmark::kMillisecond);

// A frame during a pan: the map moved by a few points, then painted.
void BM_MapViewPanFrame(benchmark::State &state)
{
    Scene &s = scene();
    const Coordinate home = s.map.centerCoordinate();
    int step = 0;
    g_panMedian = timeFrames(state, [&s, &step]() {
        const QPointF middle(kScreen.width() / 2.0, kScreen.height() / 2.0);
        // 10 frames 3 points right, then 10 frames 3 points left, so the map sways around home
        // horizontally; every frame also moves the centre 1 point down.
        const double dx = (step++ % 20 < 10) ? 3 : -3;
        s.map.setCenterCoordinate(s.map.convertPointToCoordinate(middle + QPointF(dx, 1)), false);
        s.map.render(&s.frame);
        benchmark::DoNotOptimize(s.frame.constBits());
    });
    // Restores the centre so that the benchmarks run after this one see the starting view.
    s.map.setCenterCoordinate(home, false);
}
BENCHMARK(BM_MapViewPanFrame)->Unit(benchmark::kMillisecond);

void BM_BarePainterLoop(benchmark::State &state)
{
    Scene &s = scene();
    g_bareMedian = timeFrames(state, [&s]() {
        QPainter p(&s.frame);
        // The floor draws the ground and then every pixmap in map order, with no lookup, reuse or
        // layout.
        p.fillRect(QRectF(QPointF(), kScreen), MapView::kGroundColor);
        for (const Blit &b : s.blits)
            p.drawPixmap(b.at, b.pixmap);
        p.end();
        benchmark::DoNotOptimize(s.frame.constBits());
    });
}
BENCHMARK(BM_BarePainterLoop)->Unit(benchmark::kMillisecond);
} // namespace

// Sets up the offscreen application and the benchmarks itself instead of calling runBenchmarks, so
// it can print ratios after Shutdown.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ratios are printed only when both the map paint and the bare loop ran; a benchmark skipped
    // by a filter leaves its median at 0. A 3.0 ms frame against a 1.5 ms floor prints ratio 2.00.
    if (g_mapMedian > 0 && g_bareMedian > 0) {
        std::printf("bare loop median %.3f ms\n", g_bareMedian);
        const std::pair<const char *, double> frames[] = { { "map frame", g_mapMedian },
            { "first frame after replacing the pins", g_replaceMedian }, { "pan frame", g_panMedian } };
        for (const auto &[name, median] : frames)
            std::printf("%s median %.3f ms, ratio %.2f\n", name, median, median / g_bareMedian);
        // When set, one more frame is rendered and saved to the named path.
        if (qEnvironmentVariableIsSet("AMPORA_BENCH_SAVE")) {
            scene().map.render(&scene().frame);
            scene().frame.save(qEnvironmentVariable("AMPORA_BENCH_SAVE"));
        }
    }
    return 0;
}
