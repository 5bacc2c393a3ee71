// The media module's registrar: hands the Qt Multimedia and ZXing classes to MediaBackend when the module is
// opened (or, in programs that link the media code in, before main).
#include "device/CameraViewController.h"
#include "device/DesktopQrScanner.h"
#include "device/MediaAudioPlayer.h"
#include "device/MediaBackend.h"
#include "speech/AudioSinkOutput.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace {
struct Registrar {
    Registrar()
    {
        MediaBackend::Factories factories;
        factories.qrScanner = [](QObject *parent) -> QrScanner * { return new DesktopQrScanner(parent); };
        factories.hasCamera = [] { return !QMediaDevices::videoInputs().isEmpty(); };
        factories.camera = [](std::function<void(ViewController *, const QImage &)> finished) -> ViewController * {
            auto *camera = new CameraViewController;
            QObject::connect(camera, &CameraViewController::finished, camera,
                [camera, finished](const QImage &image) { finished(camera, image); });
            return camera;
        };
        factories.audioPlayer = [](const QString &path) -> std::unique_ptr<AudioPlayer> {
            return std::make_unique<MediaAudioPlayer>(path);
        };
        factories.pcmOutput = []() -> std::unique_ptr<PcmOutput> { return std::make_unique<AudioSinkOutput>(); };
        MediaBackend::install(std::move(factories));
    }
} const registrar;
} // namespace
