#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVideoFrame>
#include <atomic>

class QThread;

// Reads QR codes with ZXing on a worker thread of its own. A frame handed in while another is being decoded is
// dropped, so the camera never queues up work and the caller never waits.
class QrDecoder : public QObject {
    Q_OBJECT
public:
    explicit QrDecoder(QObject *parent = nullptr);
    ~QrDecoder() override;

    // Hands the frame to the worker; false when it was dropped because a decode is running.
    bool submit(const QVideoFrame &frame);
    bool submit(const QImage &image);
    bool isBusy() const { return m_busy.load(); }
    // Frames handed in before this call are no longer reported.
    void discardPending() { ++m_generation; }

    // The texts of the QR codes in one picture, on the calling thread.
    static QStringList decode(const QVideoFrame &frame);
    static QStringList decode(const QImage &image);

Q_SIGNALS:
    // On the decoder's own thread, once per submitted frame that was decoded; empty when it held no code.
    void decoded(const QStringList &codes);

private:
    template <typename Picture> bool post(const Picture &picture);

    QThread *m_thread;
    QObject *m_worker;
    std::atomic<bool> m_busy { false };
    std::atomic<quint64> m_generation { 0 };
};
