/*
 * Queues texts and speaks them one at a time. next() takes the head and, unless holding, finishes
 * it at once; finishCurrent() then starts the next, so the queue drains by recursion. Construction
 * installs the fake as the shared synthesizer, and destruction removes it only if it is still
 * installed.
 */
#include "support/FakeSpeechSynthesizer.h"

FakeSpeechSynthesizer::FakeSpeechSynthesizer(QObject *parent)
    : SpeechSynthesizer(parent)
{
    SpeechSynthesizer::setSharedSynthesizer(this);
}

FakeSpeechSynthesizer::~FakeSpeechSynthesizer()
{
    if (SpeechSynthesizer::sharedSynthesizer() == this)
        SpeechSynthesizer::setSharedSynthesizer(nullptr);
}

void FakeSpeechSynthesizer::startSpeaking(const QString &text)
{
    m_received << text;
    m_queue << text;
    // Starts only when idle; otherwise the text waits behind the one under way.
    if (m_current.isNull())
        next();
}

void FakeSpeechSynthesizer::stopSpeaking()
{
    ++m_stops;
    const bool was = isSpeaking();
    m_queue.clear();
    m_current = QString();
    // Cancellation is reported only if something was under way or waiting.
    if (was)
        reportCancelled();
}

void FakeSpeechSynthesizer::finishCurrent()
{
    if (m_current.isNull())
        return;
    const QString done = m_current;
    m_current = QString();
    m_spoken << done;
    reportCompleted(done, 0);
    // The completion report may already have started another text, so next() runs only when
    // nothing is current.
    if (m_current.isNull())
        next();
}

void FakeSpeechSynthesizer::next()
{
    if (!m_current.isNull() || m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    reportStarted(m_current);
    if (!m_holding)
        finishCurrent();
}

void FakeSpeechSynthesizer::clear()
{
    m_received.clear();
    m_spoken.clear();
}
