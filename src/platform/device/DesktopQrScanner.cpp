/*
 * Feeds frames to a QrDecoder and forwards the codes it finds. Frames come either from the default
 * camera or, when AMPORA_QR_IMAGE names a readable image, from that image replayed on a timer.
 * openDefaultInput must run before start. start uses the camera if one was opened, else the replay
 * image, and does nothing if neither exists. Each frame is emitted as a QImage through
 * frameChanged and submitted to the decoder. Decoded codes are forwarded only while running and
 * only when the list is not empty. stop discards pending decodes, stops the camera and cancels the
 * timer, and the destructor calls stop.
 */
#include "device/DesktopQrScanner.h"

#include "device/QrDecoder.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>
#include <QtDebug>
#include <cstring>

DesktopQrScanner::DesktopQrScanner(QObject *parent)
    : QrScanner(parent)
    , m_decoder(new QrDecoder(this))
{
    connect(m_decoder, &QrDecoder::decoded, this, [this](const QStringList &codes) {
        if (m_running && !codes.isEmpty())
            emit didOutputMetadataObjects(codes);
    });
}

DesktopQrScanner::~DesktopQrScanner()
{
    stop();
}

bool DesktopQrScanner::openDefaultInput(QString *error)
{
    const QString replay = qEnvironmentVariable("AMPORA_QR_IMAGE");
    // If the image cannot be read, the camera is opened instead.
    if (!replay.isEmpty() && openReplay(replay, error))
        return true;
    return openCamera(error);
}

bool DesktopQrScanner::openReplay(const QString &path, QString *error)
{
    QImage image(path);
    if (image.isNull()) {
        qWarning("AMPORA_QR_IMAGE: cannot read %s", qPrintable(path));
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // The image is converted once here, so each tick submits it unchanged.
    m_replayImage = image.convertToFormat(QImage::Format_ARGB32);
    return true;
}

bool DesktopQrScanner::openCamera(QString *error)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        if (error)
            *error = QStringLiteral("no video input device");
        return false;
    }
    m_camera = new QCamera(device, this);
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &DesktopQrScanner::frameArrived);
    // Camera errors are only logged; the scanner still counts as running.
    connect(m_camera, &QCamera::errorOccurred, this, [](QCamera::Error, const QString &text) {
        qWarning("camera: %s", qPrintable(text));
    });
    return true;
}

void DesktopQrScanner::applyPreset()
{
    if (!m_camera)
        return;
    const QList<QCameraFormat> formats = m_camera->cameraDevice().videoFormats();
    if (formats.isEmpty())
        return;
    // Area is computed in 64 bits.
    auto area = [](const QCameraFormat &f) { return qint64(f.resolution().width()) * f.resolution().height(); };
    QCameraFormat best = formats.first();
    for (const QCameraFormat &f : formats) {
        // For VGA, the format with the smallest sum of width and height differences from 640×480
        // wins. For example, 640×360 scores 120 and 800×600 scores 280. Otherwise the format with
        // the largest area wins. In both cases the strict comparison keeps the earlier format on a
        // tie.
        if (m_preset == Preset::Vga640x480) {
            const auto distance = [](const QCameraFormat &g) {
                return qAbs(g.resolution().width() - 640) + qAbs(g.resolution().height() - 480);
            };
            if (distance(f) < distance(best))
                best = f;
        } else if (area(f) > area(best)) {
            best = f;
        }
    }
    m_camera->setCameraFormat(best);
}

void DesktopQrScanner::start()
{
    if (m_running)
        return;
    // openDefaultInput sets only one of these inputs, and the camera is checked first.
    if (m_camera) {
        m_running = true;
        applyPreset();
        m_camera->start();
    } else if (!m_replayImage.isNull()) {
        m_running = true;
        m_scheduler = Scheduler::instance();
        m_replayTimer = m_scheduler->every(kReplayIntervalMs, this, [this] { replayTick(); });
    }
}

void DesktopQrScanner::stop()
{
    if (!m_running)
        return;
    m_running = false;
    // Results still pending from frames submitted before the stop are dropped.
    m_decoder->discardPending();
    if (m_camera)
        m_camera->stop();
    if (m_scheduler && m_replayTimer)
        m_scheduler->cancel(m_replayTimer);
    m_replayTimer = 0;
}

bool DesktopQrScanner::hasTorch() const
{
    return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

void DesktopQrScanner::setTorchOn(bool on)
{
    // Without a camera or torch support the call is ignored, and m_torchOn keeps its value.
    if (!hasTorch())
        return;
    m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    m_torchOn = on;
}

void DesktopQrScanner::frameArrived(const QVideoFrame &frame)
{
    // Frames that arrive after stop, and invalid frames, are ignored.
    if (!m_running || !frame.isValid())
        return;
    // The preview is painted in the app, which does not link Qt Multimedia: it gets a plain image.
    emit frameChanged(frame.toImage());
    m_decoder->submit(frame);
}

void DesktopQrScanner::replayTick()
{
    if (!m_running)
        return;
    emit frameChanged(m_replayImage);
    m_decoder->submit(m_replayImage);
}

QVideoFrame DesktopQrScanner::frameFromImage(const QImage &image)
{
    // ARGB32 lies in memory as B, G, R, A on the little-endian machines this runs on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(argb.size(), QVideoFrameFormat::Format_BGRA8888));
    // If the frame cannot be mapped, an invalid frame is returned.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // The copy goes row by row because the frame's line stride can be longer than the image row.
    // For a 100-pixel width, 400 bytes are copied per row and the destination advances by
    // bytesPerLine.
    const int rowBytes = argb.width() * 4;
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), argb.constScanLine(y), size_t(rowBytes));
    frame.unmap();
    return frame;
}
