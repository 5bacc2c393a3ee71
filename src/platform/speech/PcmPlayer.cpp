#include "speech/PcmPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

PcmPlayer::PcmPlayer(QObject *parent)
    : QObject(parent)
{
}

PcmPlayer::~PcmPlayer()
{
    m_done = nullptr;
    release();
}

bool PcmPlayer::hasOutputDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void PcmPlayer::play(const QByteArray &pcm, int sampleRate, std::function<void()> done)
{
    stop();
    m_done = std::move(done);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const quint64 generation = ++m_generation;
    auto finishLater = [this, generation]() {
        QMetaObject::invokeMethod(
            this,
            [this, generation]() {
                if (generation == m_generation)
                    finished();
            },
            Qt::QueuedConnection);
    };
    if (device.isNull() || !device.isFormatSupported(format) || pcm.isEmpty()) {
        finishLater();
        return;
    }
    m_buffer = new QBuffer(this);
    m_buffer->setData(pcm);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: the buffer ran dry; Stopped with an error: the device gave up. Either way the prompt is over.
        if (state == QAudio::IdleState
            || (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError))
            finished();
    });
    m_sink->start(m_buffer);
    if (m_sink && m_sink->error() != QAudio::NoError)
        finishLater();
}

void PcmPlayer::stop()
{
    ++m_generation;
    m_done = nullptr;
    release();
}

void PcmPlayer::finished()
{
    if (!m_done)
        return;
    auto done = std::move(m_done);
    m_done = nullptr;
    release();
    done();
}

void PcmPlayer::release()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink->deleteLater();
    }
    if (m_buffer)
        m_buffer->deleteLater();
    m_sink = nullptr;
    m_buffer = nullptr;
}
