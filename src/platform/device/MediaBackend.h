#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class AudioPlayer;
class PcmOutput;
class QObject;
class QrScanner;
class ViewController;

// Camera, QR reading and sound output live in the media module (Qt Multimedia and ZXing), opened the first time
// one of them is wanted so that launching loads none of those libraries. The module's registrar installs its
// factories here; programs that link the media code in install them before main.
class MediaBackend {
public:
    struct Factories {
        std::function<QrScanner *(QObject *parent)> qrScanner;
        std::function<bool()> hasCamera;
        // The camera screen; finished gets the still it took, or a null image when the person cancelled.
        std::function<ViewController *(std::function<void(ViewController *camera, const QImage &image)> finished)>
            camera;
        std::function<std::unique_ptr<AudioPlayer>(const QString &path)> audioPlayer;
        std::function<std::unique_ptr<PcmOutput>()> pcmOutput;
    };

    static void install(Factories factories);
    // The installed factories, opening the module on the first call. When it cannot be opened the reason is said
    // once on standard error and every factory stays empty.
    static const Factories &factories();
    // Where the module is looked for first (next to the executable); tests point it elsewhere. Forgets an earlier
    // failure to open it.
    static void setModulePath(const QString &path);
};
