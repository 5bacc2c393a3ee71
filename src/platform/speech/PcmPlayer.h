#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class PcmOutput;

// Plays 16-bit mono samples on the default audio output, one buffer at a time. The output (and with it the media
// module) is made on the first play. Without an output a buffer counts as played at once.
class PcmPlayer : public QObject {
    Q_OBJECT
public:
    explicit PcmPlayer(QObject *parent = nullptr);
    ~PcmPlayer() override;

    // Replaces whatever is playing (without calling its done). done runs on the main thread once the buffer ended.
    void play(const QByteArray &pcm, int sampleRate, std::function<void()> done);
    void stop();
    bool isPlaying() const { return bool(m_done); }

private:
    void finished();

    std::unique_ptr<PcmOutput> m_output;
    bool m_outputMade = false;
    std::function<void()> m_done;
    quint64 m_generation = 0;
};
