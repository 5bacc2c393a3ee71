// QR decoding of a 1280 x 720 camera frame holding one code: the decode itself on the worker, and what handing a
// frame over costs the main thread while the worker is busy (it must never wait).
#include "BenchMain.h"
#include "device/DesktopQrScanner.h"
#include "device/QrDecoder.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QCoreApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {
QImage cameraPicture()
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    const ZXing::BitMatrix m = writer.encode(std::string("AMPORA:PILE:1101000001:2"), 0, 0);
    QImage image(1280, 720, QImage::Format_ARGB32);
    image.fill(QColor(110, 105, 100));
    QPainter p(&image);
    const int cell = 300 / (m.width() + 8);
    p.fillRect(QRect(500, 220, cell * (m.width() + 8), cell * (m.height() + 8)), Qt::white);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y))
                p.fillRect(500 + (x + 4) * cell, 220 + (y + 4) * cell, cell, cell, Qt::black);
    return image;
}

QVideoFrame nv12Frame()
{
    const QImage grey = cameraPicture().convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(grey.size(), QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), size_t(grey.width()));
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}

void report(benchmark::State &state)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DecodeNv12Frame(benchmark::State &state)
{
    const QVideoFrame frame = nv12Frame();
    if (QrDecoder::decode(frame).size() != 1)
        state.SkipWithError("code not read");
    for (auto _ : state)
        benchmark::DoNotOptimize(QrDecoder::decode(frame));
    report(state);
}

void BM_DecodeBgraFrame(benchmark::State &state)
{
    const QVideoFrame frame = DesktopQrScanner::frameFromImage(cameraPicture());
    if (QrDecoder::decode(frame).size() != 1)
        state.SkipWithError("code not read");
    for (auto _ : state)
        benchmark::DoNotOptimize(QrDecoder::decode(frame));
    report(state);
}

// The main thread's side: each camera frame is handed over or dropped at once, whatever the worker is doing.
void BM_SubmitOnMainThread(benchmark::State &state)
{
    const QVideoFrame frame = nv12Frame();
    QrDecoder decoder;
    int taken = 0;
    for (auto _ : state) {
        taken += decoder.submit(frame) ? 1 : 0;
        QCoreApplication::processEvents();
    }
    state.counters["taken"] = taken;
}

// Frames decoded per second through the worker when the camera offers more than it can take.
void BM_WorkerThroughput(benchmark::State &state)
{
    const QVideoFrame frame = nv12Frame();
    QrDecoder decoder;
    qint64 decoded = 0;
    QObject::connect(&decoder, &QrDecoder::decoded, [&decoded](const QStringList &codes) {
        decoded += codes.isEmpty() ? 0 : 1;
    });
    for (auto _ : state) {
        const qint64 before = decoded;
        while (decoded == before) {
            decoder.submit(frame);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }
    report(state);
}
} // namespace

BENCHMARK(BM_DecodeNv12Frame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeBgraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SubmitOnMainThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorkerThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
