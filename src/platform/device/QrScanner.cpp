/*
 * Chooses the concrete QR scanner. A factory installed with setFactory wins, then the media
 * backend's scanner factory, and without either a scanner whose input never opens. The installed
 * factory is a function-local static, so it exists from first use and stays until it is replaced.
 */
#include "device/QrScanner.h"

#include "device/MediaBackend.h"

namespace {
QrScanner::Factory &factory()
{
    static QrScanner::Factory f;
    return f;
}

// Stands in when the media module is missing: there is no camera input to open.
class NoCameraScanner final : public QrScanner {
public:
    using QrScanner::QrScanner;
    // Always fails; the reason is written only when the caller passes a pointer for it.
    bool openDefaultInput(QString *error) override
    {
        if (error)
            *error = QStringLiteral("no video input: the media module is not loaded");
        return false;
    }
    // The preset is kept so that preset() returns what was set, High by default.
    void setPreset(Preset preset) override { m_preset = preset; }
    Preset preset() const override { return m_preset; }
    void start() override { }
    void stop() override { }
    bool isRunning() const override { return false; }
    bool hasTorch() const override { return false; }
    void setTorchOn(bool) override { }
    bool isTorchOn() const override { return false; }

private:
    Preset m_preset = Preset::High;
};
} // namespace

QrScanner::QrScanner(QObject *parent)
    : QObject(parent)
{
}

QrScanner::~QrScanner() = default;

QrScanner *QrScanner::create(QObject *parent)
{
    // An empty std::function tests false, so clearing the factory falls through to the backend.
    if (factory())
        return factory()(parent);
    if (const auto &make = MediaBackend::factories().qrScanner)
        return make(parent);
    return new NoCameraScanner(parent);
}

void QrScanner::setFactory(Factory f)
{
    factory() = std::move(f);
}
