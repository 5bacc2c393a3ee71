#pragma once

#include "speech/PcmOutput.h"

#include <QObject>
#include <QPointer>

class QAudioSink;
class QBuffer;

// Samples played on the default audio output through a QAudioSink, one buffer at a time.
class AudioSinkOutput : public QObject, public PcmOutput {
    Q_OBJECT
public:
    AudioSinkOutput();
    ~AudioSinkOutput() override;

    bool start(const QByteArray &pcm, int sampleRate, std::function<void()> ended) override;
    void stop() override;

private:
    QPointer<QAudioSink> m_sink;
    QPointer<QBuffer> m_buffer;
    std::function<void()> m_ended;
};
