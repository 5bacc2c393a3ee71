/*
 * Holds what every synthesizer shares: the app-wide instance, string parameters that subclasses
 * read, and report functions. The instance is an installed one or a lazily made espeak-ng one
 * parented to the application. Each report emits its signal before telling the delegate.
 */
#include "speech/SpeechSynthesizer.h"

#include "speech/EspeakSynthesizer.h"

#include <QCoreApplication>

namespace {
SpeechSynthesizer *g_installed = nullptr;
} // namespace

SpeechSynthesizer *SpeechSynthesizer::sharedSynthesizer()
{
    if (g_installed)
        return g_installed;
    // A QPointer, so a desktop synthesizer that was destroyed is remade on the next call.
    static QPointer<SpeechSynthesizer> desktop;
    if (!desktop)
        desktop = new EspeakSynthesizer(QCoreApplication::instance());
    return desktop;
}

void SpeechSynthesizer::setSharedSynthesizer(SpeechSynthesizer *synthesizer)
{
    g_installed = synthesizer;
}

SpeechSynthesizer::SpeechSynthesizer(QObject *parent)
    : QObject(parent)
{
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    // A destroyed installed synthesizer uninstalls itself, so sharedSynthesizer() does not return
    // it afterwards.
    if (g_installed == this)
        g_installed = nullptr;
}

void SpeechSynthesizer::setParameter(const QString &key, const QString &value)
{
    m_parameters.insert(key, value);
}

QString SpeechSynthesizer::parameter(const QString &key) const
{
    return m_parameters.value(key);
}

void SpeechSynthesizer::setDelegate(SpeechSynthesizerDelegate *delegate)
{
    m_delegate = delegate;
    // dynamic_cast finds whether the delegate is also a QObject; only then can the QPointer notice
    // its destruction.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

SpeechSynthesizerDelegate *SpeechSynthesizer::delegate() const
{
    // A QObject delegate that was destroyed reads as none; a plain delegate is returned as given.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void SpeechSynthesizer::reportStarted(const QString &text)
{
    Q_EMIT speakingStarted(text);
    if (SpeechSynthesizerDelegate *d = delegate())
        d->speechDidStart(this, text);
}

void SpeechSynthesizer::reportCompleted(const QString &text, int error)
{
    Q_EMIT speakingCompleted(text, error);
    if (SpeechSynthesizerDelegate *d = delegate())
        d->speechDidComplete(this, text, error);
}

void SpeechSynthesizer::reportCancelled()
{
    Q_EMIT speakingCancelled();
    if (SpeechSynthesizerDelegate *d = delegate())
        d->speechDidCancel(this);
}
