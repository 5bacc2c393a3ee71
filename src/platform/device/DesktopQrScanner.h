#pragma once

#include "device/QrScanner.h"
#include "foundation/Scheduler.h"

#include <QImage>
#include <QPointer>
#include <QVideoFrame>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QrDecoder;

// Frames from Qt Multimedia's default camera, or, when AMPORA_QR_IMAGE names a picture, that picture replayed ten
// times a second in place of a camera (as AMPORA_NMEA_FILE stands in for a position source).
class DesktopQrScanner : public QrScanner {
    Q_OBJECT
public:
    explicit DesktopQrScanner(QObject *parent = nullptr);
    ~DesktopQrScanner() override;

    static constexpr int kReplayIntervalMs = 100;

    bool openDefaultInput(QString *error) override;
    void setPreset(Preset preset) override { m_preset = preset; }
    Preset preset() const override { return m_preset; }
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    bool hasTorch() const override;
    void setTorchOn(bool on) override;
    bool isTorchOn() const override { return m_torchOn; }

    QrDecoder *decoder() const { return m_decoder; }
    // A video frame holding the picture, as a camera would deliver it.
    static QVideoFrame frameFromImage(const QImage &image);

private:
    bool openReplay(const QString &path, QString *error);
    bool openCamera(QString *error);
    void applyPreset();
    void frameArrived(const QVideoFrame &frame);
    void replayTick();

    QrDecoder *m_decoder;
    Preset m_preset = Preset::High;
    bool m_running = false;
    bool m_torchOn = false;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_replayImage;
    QPointer<Scheduler> m_scheduler;
    Scheduler::TimerId m_replayTimer = 0;
};
