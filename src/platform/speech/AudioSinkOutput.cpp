/*
 * Plays one buffer of 16-bit mono samples on the default output. start() wraps the bytes in a
 * QBuffer that a QAudioSink reads, and a state watch turns the sink going idle or failing into one
 * call of ended. stop() tears both down and forgets the callback, and start() calls it first, so a
 * new buffer replaces the old one.
 */
#include "speech/AudioSinkOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

AudioSinkOutput::AudioSinkOutput() = default;

AudioSinkOutput::~AudioSinkOutput()
{
    stop();
}

bool AudioSinkOutput::start(const QByteArray &pcm, int sampleRate, std::function<void()> ended)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // Checked before anything is kept, so a refusal leaves no callback, buffer or sink behind.
    if (device.isNull() || !device.isFormatSupported(format) || pcm.isEmpty())
        return false;
    m_ended = std::move(ended);
    m_buffer = new QBuffer(this);
    m_buffer->setData(pcm);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: the buffer ran dry; Stopped with an error: the device gave up. Either way the samples are over.
        if (state == QAudio::IdleState
            || (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError)) {
            // Taken out before stop(), which clears m_ended, and called last, so ended may start
            // another buffer on this output.
            auto ended = std::move(m_ended);
            stop();
            if (ended)
                ended();
        }
    });
    m_sink->start(m_buffer);
    if (m_sink && m_sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void AudioSinkOutput::stop()
{
    m_ended = nullptr;
    if (m_sink) {
        // Disconnecting first keeps the sink's own stop from reaching the state handler and
        // calling ended.
        m_sink->disconnect(this);
        m_sink->stop();
        // deleteLater, because stop() can run from inside this sink's stateChanged handler.
        m_sink->deleteLater();
    }
    if (m_buffer)
        m_buffer->deleteLater();
    m_sink = nullptr;
    m_buffer = nullptr;
}
