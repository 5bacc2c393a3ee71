#pragma once

#include "device/QrScanner.h"

#include <QList>
#include <QPointer>

// A scanner the test drives: it has a camera (or not), a torch (or not), and delivers the reads the test asks
// for, only while running, as the camera would.
class FakeQrScanner : public QrScanner {
    Q_OBJECT
public:
    explicit FakeQrScanner(QObject *parent = nullptr);

    // Makes QrScanner::create() hand out fakes with these traits; uninstall() goes back to the desktop scanner.
    static void install(bool hasCamera = true, bool hasTorch = true);
    static void uninstall();
    static FakeQrScanner *last();
    static int madeCount();

    bool openDefaultInput(QString *error) override;
    void setPreset(Preset preset) override { m_preset = preset; }
    Preset preset() const override { return m_preset; }
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    bool hasTorch() const override { return m_hasTorch; }
    void setTorchOn(bool on) override;
    bool isTorchOn() const override { return m_torchOn; }

    int startCount() const { return m_starts; }
    int stopCount() const { return m_stops; }
    bool isOpen() const { return m_open; }
    // Torch switches asked for, in order.
    QList<bool> torchRequests() const { return m_torchRequests; }

    // One delivery of read codes (possibly none); false, and nothing delivered, while not running.
    bool deliver(const QStringList &codes);
    // Delivers the codes whatever the state, as a late frame would.
    void deliverAnyway(const QStringList &codes) { emit didOutputMetadataObjects(codes); }

private:
    bool m_hasCamera = true;
    bool m_hasTorch = true;
    bool m_open = false;
    bool m_running = false;
    bool m_torchOn = false;
    int m_starts = 0;
    int m_stops = 0;
    Preset m_preset = Preset::High;
    QList<bool> m_torchRequests;
};
