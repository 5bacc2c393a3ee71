/*
 * Plays one buffer at a time through a PcmOutput made from the media backend's factory on the
 * first non-empty play, and runs that play's done once it ends.
 */
#include "speech/PcmPlayer.h"

#include "device/MediaBackend.h"
#include "speech/PcmOutput.h"

PcmPlayer::PcmPlayer(QObject *parent)
    : QObject(parent)
{
}

PcmPlayer::~PcmPlayer()
{
    stop();
}

void PcmPlayer::play(const QByteArray &pcm, int sampleRate, std::function<void()> done)
{
    stop();
    m_done = std::move(done);
    // Each play or stop bumps the generation, so an ended callback or queued finish left from an
    // earlier buffer finds a mismatch and does nothing.
    const quint64 generation = ++m_generation;
    auto finishIfCurrent = [this, generation]() {
        if (generation == m_generation)
            finished();
    };
    if (!pcm.isEmpty() && !m_outputMade) {
        m_outputMade = true;
        if (const auto &make = MediaBackend::factories().pcmOutput)
            m_output = make();
    }
    if (!pcm.isEmpty() && m_output && m_output->start(pcm, sampleRate, finishIfCurrent))
        return;
    // With no output, empty samples or a refused start, done still runs, but queued, never from
    // inside play().
    QMetaObject::invokeMethod(this, finishIfCurrent, Qt::QueuedConnection);
}

void PcmPlayer::stop()
{
    ++m_generation;
    m_done = nullptr;
    if (m_output)
        m_output->stop();
}

void PcmPlayer::finished()
{
    if (!m_done)
        return;
    auto done = std::move(m_done);
    m_done = nullptr;
    done();
}
