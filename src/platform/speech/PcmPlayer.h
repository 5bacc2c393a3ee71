#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

class QAudioSink;
class QBuffer;

// Plays 16-bit mono samples on the default audio output, one buffer at a time. Without an output device a
// buffer counts as played at once.
class PcmPlayer : public QObject {
    Q_OBJECT
public:
    explicit PcmPlayer(QObject *parent = nullptr);
    ~PcmPlayer() override;

    static bool hasOutputDevice();

    // Replaces whatever is playing (without calling its done). done runs on the main thread once the buffer ended.
    void play(const QByteArray &pcm, int sampleRate, std::function<void()> done);
    void stop();
    bool isPlaying() const { return bool(m_done); }

private:
    void finished();
    void release();

    QPointer<QAudioSink> m_sink;
    QPointer<QBuffer> m_buffer;
    std::function<void()> m_done;
    quint64 m_generation = 0;
};
