#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>

// The camera as a reader of QR codes: the default video input, its frames for a preview, the codes read in them
// and the torch. Codes are decoded off the main thread; what was read arrives on the main thread. Made through
// create() so tests can put in a double.
class QrScanner : public QObject {
    Q_OBJECT
public:
    // The capture size the page asks for: 640 x 480, or the camera's best.
    enum class Preset { Vga640x480, High };

    using Factory = std::function<QrScanner *(QObject *parent)>;
    // A new scanner from the installed factory, else the desktop one; without the media module, one whose input
    // never opens.
    static QrScanner *create(QObject *parent);
    // Tests install a double here; an empty factory restores the desktop one.
    static void setFactory(Factory factory);

    ~QrScanner() override;

    // Takes the default video input; false, with the reason, when there is none or it cannot be opened
    // (the camera input is not available). Nothing runs until start().
    virtual bool openDefaultInput(QString *error) = 0;
    virtual void setPreset(Preset preset) = 0;
    virtual Preset preset() const = 0;
    // Frames flow and codes are read while running.
    virtual void start() = 0;
    // Stops the frames; a code still being decoded is not reported.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    virtual bool hasTorch() const = 0;
    // Does nothing without a torch.
    virtual void setTorchOn(bool on) = 0;
    virtual bool isTorchOn() const = 0;

Q_SIGNALS:
    // Each frame while running, for the preview.
    void frameChanged(const QImage &frame);
    // The texts of the codes read in one frame, in the order the decoder found them.
    void didOutputMetadataObjects(const QStringList &codes);

protected:
    explicit QrScanner(QObject *parent = nullptr);
};
