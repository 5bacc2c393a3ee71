/*
 * Tests QR reading: QrDecoder decoding images and video frames, both directly and on a worker, and
 * DesktopQrScanner replaying a picture file named by the AMPORA_QR_IMAGE environment variable. The
 * picture helper draws a ZXing-encoded code on a flat 1280 x 720 background, and nv12 repacks that
 * picture as an NV12 frame, so one code can reach the decoder as an image, a BGRA frame or an NV12
 * frame. The worker tests rely on submit refusing frames while the worker is busy and on
 * discardPending suppressing a result. The replay test installs a ManualClock as the Scheduler, so
 * frame timing follows the clock the test advances.
 */
#include "device/DesktopQrScanner.h"
#include "device/QrDecoder.h"
#include "support/ManualClock.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// A 1280 x 720 picture with one QR code of text in the middle.
QImage picture(const QString &text, int codeSize = 360)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    // Encodes the text as UTF-8 into a BitMatrix of dark and light modules.
    const ZXing::BitMatrix m = writer.encode(text.toStdString(), 0, 0);
    QImage image(1280, 720, QImage::Format_ARGB32);
    image.fill(QColor(120, 110, 100));
    QPainter p(&image);
    // Pixels per module, chosen so the code plus a four-module margin on each side fits in
    // codeSize; for example, a 25-module matrix gives 360 / 33 = 10 px cells.
    const int cell = codeSize / (m.width() + 8);
    // A white square for the code and its margin, centred on 640, 360, gives the decoder a light
    // quiet zone around the dark modules.
    p.fillRect(QRect(640 - cell * (m.width() + 8) / 2, 360 - cell * (m.height() + 8) / 2, cell * (m.width() + 8),
                     cell * (m.height() + 8)),
               Qt::white);
    // Dark modules are painted as black cells over the white square, centred on the same point.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y))
                p.fillRect(640 - cell * m.width() / 2 + x * cell, 360 - cell * m.height() / 2 + y * cell, cell, cell,
                           Qt::black);
    return image;
}

// The same picture as a camera delivers it in a luminance-first format.
QVideoFrame nv12(const QImage &image)
{
    // NV12 holds a full-resolution luminance plane followed by an interleaved chroma plane. The
    // grey image supplies luminance row by row, copying width bytes per row so the frame's own
    // stride is kept.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(grey.size(), QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < grey.height(); ++y)
        memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), size_t(grey.width()));
    // Filling chroma with 128 makes it neutral, so the frame is pure grey.
    memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}
} // namespace

class TestQrScanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesEveryFrameKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("image") << "image";
        QTest::newRow("BGRA frame") << "bgra";
        QTest::newRow("NV12 frame") << "nv12";
    }
    void decodesEveryFrameKind()
    {
        QFETCH(QString, kind);
        // The text mixes non-ASCII characters with punctuation, so decoding must keep UTF-8
        // intact.
        const QString text = QStringLiteral("桩 1101000001, 枪#2");
        const QImage image = picture(text);
        QStringList codes;
        if (kind == "image")
            codes = QrDecoder::decode(image);
        else if (kind == "bgra")
            codes = QrDecoder::decode(DesktopQrScanner::frameFromImage(image));
        else
            codes = QrDecoder::decode(nv12(image));
        // Each path must yield exactly this one code.
        QCOMPARE(codes, QStringList{text});
    }

    // scripts/run replays this picture; the development backend knows the pile it names.
    void demoPictureNamesADemoPile()
    {
        const QStringList codes = QrDecoder::decode(QImage(QStringLiteral(":/data/demo_qr.png")));
        QCOMPARE(codes.size(), 1);
        // The expected codes come from the piles list in the development backend's JSON, one per
        // pile's qr field.
        QFile demo(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../tools/devbackend/data/charging.json"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QStringList piles;
        for (const QJsonValue &pile : QJsonDocument::fromJson(demo.readAll()).object().value("piles").toArray())
            piles << pile.toObject().value("qr").toString();
        QVERIFY(piles.contains(codes.first()));
    }

    void pictureWithoutCodeReadsNothing()
    {
        QImage blank(1280, 720, QImage::Format_ARGB32);
        blank.fill(Qt::gray);
        QVERIFY(QrDecoder::decode(blank).isEmpty());
        // A null image and a null frame also give an empty list.
        QVERIFY(QrDecoder::decode(QImage()).isEmpty());
        QVERIFY(QrDecoder::decode(QVideoFrame()).isEmpty());
    }

    void decodesOffTheCallersThreadAndDropsFramesMeanwhile()
    {
        QrDecoder decoder;
        QSignalSpy spy(&decoder, &QrDecoder::decoded);
        const QImage image = picture("AMPORA:PILE:1");
        QElapsedTimer timer;
        timer.start();
        // submit returns true when the worker accepts the frame and false when the frame is
        // dropped.
        QVERIFY(decoder.submit(image));
        // The worker is busy with the first frame: the next ones are dropped at once.
        int dropped = 0;
        for (int i = 0; i < 5; ++i)
            dropped += decoder.submit(image) ? 0 : 1;
        // All six submits return within 20 ms, so submit does not wait for decoding.
        QVERIFY(timer.elapsed() < 20);
        // At least four of the five extra frames must be dropped, which allows one to be accepted.
        QVERIFY(dropped >= 4);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.first().first().toStringList(), QStringList{"AMPORA:PILE:1"});
        // Either the worker has gone idle or at most two results arrived.
        QVERIFY(!decoder.isBusy() || spy.size() <= 2);
    }

    void discardedFramesAreNotReported()
    {
        QrDecoder decoder;
        QSignalSpy spy(&decoder, &QrDecoder::decoded);
        QVERIFY(decoder.submit(picture("late")));
        // Called right after submit: the worker may still finish, but decoded must not fire for
        // this frame.
        decoder.discardPending();
        QTRY_VERIFY_WITH_TIMEOUT(!decoder.isBusy(), 5000);
        // Waits a little after the worker goes idle, so a queued signal would be delivered before
        // the count is checked.
        QTest::qWait(50);
        QCOMPARE(spy.size(), 0);
    }

    void replaysThePictureNamedByTheEnvironment()
    {
        ManualClock clock;
        // The scanner's timing comes from the Scheduler instance, so advancing this clock drives
        // its replay.
        Scheduler::setInstance(&clock);
        QTemporaryDir dir;
        const QString path = dir.filePath("pile.png");
        QVERIFY(picture("AMPORA:PILE:1101000001:2").save(path));
        qputenv("AMPORA_QR_IMAGE", path.toUtf8());
        DesktopQrScanner scanner;
        QSignalSpy codes(&scanner, &QrScanner::didOutputMetadataObjects);
        QSignalSpy frames(&scanner, &QrScanner::frameChanged);
        QString error;
        QVERIFY(scanner.openDefaultInput(&error));
        QVERIFY(!scanner.hasTorch());
        scanner.start();
        // One replay interval yields exactly one frame.
        clock.advance(DesktopQrScanner::kReplayIntervalMs);
        QCOMPARE(frames.size(), 1);
        QVERIFY(codes.wait(5000));
        QCOMPARE(codes.first().first().toStringList(), QStringList{"AMPORA:PILE:1101000001:2"});
        scanner.stop();
        // After stop, another 1000 ms adds no frame.
        clock.advance(1000);
        QCOMPARE(frames.size(), 1);
        qunsetenv("AMPORA_QR_IMAGE");
        // Resets the Scheduler, because the clock on the stack is about to be destroyed.
        Scheduler::setInstance(nullptr);
    }

    void unreadableReplayWithoutCameraIsNoInput()
    {
        // A path that cannot be read gives the scanner no replay picture.
        qputenv("AMPORA_QR_IMAGE", "/nonexistent/qr.png");
        DesktopQrScanner scanner;
        QString error;
        // A machine with a camera would fall back to it; the test machines have none.
        if (!QMediaDevices::defaultVideoInput().isNull())
            QSKIP("this machine has a camera");
        // With no camera and no readable picture, openDefaultInput fails and fills in the error
        // text, and start leaves the scanner stopped.
        QVERIFY(!scanner.openDefaultInput(&error));
        QVERIFY(!error.isEmpty());
        scanner.start();
        QVERIFY(!scanner.isRunning());
        qunsetenv("AMPORA_QR_IMAGE");
    }
};

QTEST_MAIN(TestQrScanner)
#include "tst_qrscanner.moc"
