/*
 * Speaks queued texts one after another. next() takes the queue's head and sends it to the shared
 * SpeechEngine with a voice built from the current parameters. synthesisDone() then plays the
 * samples through a PcmPlayer, and playbackDone() reports completion and moves on. m_busy covers
 * both synthesis and playback, and the turn counter lets a late result from a stopped or replaced
 * job be ignored.
 */
#include "speech/EspeakSynthesizer.h"

#include "speech/PcmPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
int percent(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Numbers are clamped, so "150" reads as 100 and "-5" as 0.
    return ok ? qBound(0, v, 100) : 50;
}
} // namespace

EspeakSynthesizer::EspeakSynthesizer(QObject *parent)
    : SpeechSynthesizer(parent)
    , m_player(new PcmPlayer(this))
{
}

EspeakSynthesizer::~EspeakSynthesizer()
{
    if (m_job)
        SpeechEngine::instance()->cancel(m_job);
}

int EspeakSynthesizer::rateForSpeed(const QString &speed)
{
    // A rounded linear map onto 80..450, e.g. 50 gives 80 + (50 × 370 + 50) / 100 = 80 + 185 =
    // 265.
    return 80 + (percent(speed) * (450 - 80) + 50) / 100;
}

int EspeakSynthesizer::volumeFor(const QString &volume)
{
    return percent(volume) * 2;
}

QString EspeakSynthesizer::voiceFor(const QString &voiceName)
{
    const QString name = voiceName.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("xiaoyan"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("cmn");
    return name;
}

SpeechEngine::Voice EspeakSynthesizer::voice() const
{
    SpeechEngine::Voice v;
    v.name = voiceFor(parameter(QLatin1String(kVoiceName)));
    v.rate = rateForSpeed(parameter(QLatin1String(kSpeed)));
    v.volume = volumeFor(parameter(QLatin1String(kVolume)));
    bool ok = false;
    const int rate = parameter(QLatin1String(kSampleRate)).toInt(&ok);
    // A rate outside 8000..96000 Hz, or no number at all, becomes 0, which leaves the engine's own
    // rate.
    v.sampleRate = ok && rate >= 8000 && rate <= 96000 ? rate : 0;
    return v;
}

void EspeakSynthesizer::startSpeaking(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    m_queue.append(text);
    if (!m_busy)
        next();
}

void EspeakSynthesizer::stopSpeaking()
{
    // Read before the queue and flag are cleared, so cancel is reported only when something was
    // queued or under way.
    const bool wasSpeaking = isSpeaking();
    m_queue.clear();
    if (m_job)
        SpeechEngine::instance()->cancel(m_job);
    m_job = 0;
    m_player->stop();
    // Bumping the turn makes a synthesis result still in flight for the dropped text fall through
    // in synthesisDone().
    ++m_turn;
    m_busy = false;
    m_current.clear();
    if (wasSpeaking)
        reportCancelled();
}

bool EspeakSynthesizer::isSpeaking() const
{
    return m_busy || !m_queue.isEmpty();
}

void EspeakSynthesizer::next()
{
    if (m_busy || m_queue.isEmpty())
        return;
    m_busy = true;
    m_current = m_queue.takeFirst();
    const QString text = m_current;
    // The callback keeps this turn; any later next() or stopSpeaking() moves m_turn past it.
    const quint64 turn = ++m_turn;
    m_job = SpeechEngine::instance()->synthesize(
        text, voice(), this, [this, turn, text](const SpeechEngine::Result &r) { synthesisDone(turn, text, r); });
}

void EspeakSynthesizer::synthesisDone(quint64 turn, const QString &text, const SpeechEngine::Result &result)
{
    if (turn != m_turn)
        return;
    m_job = 0;
    // A failed synthesis is reported as completed with error 1, with no start report, and the
    // queue carries on.
    if (!result.ok) {
        m_busy = false;
        m_current.clear();
        reportCompleted(text, 1);
        next();
        return;
    }
    Q_EMIT synthesized(text, result.pcm, result.sampleRate);
    saveAudio(result.pcm);
    reportStarted(text);
    // A delegate may have stopped speech from inside the start callback.
    if (turn != m_turn)
        return;
    // The done callback carries no turn; stopSpeaking() stops the player, which drops it instead.
    m_player->play(result.pcm, result.sampleRate, [this, text]() { playbackDone(text); });
}

void EspeakSynthesizer::playbackDone(const QString &text)
{
    m_busy = false;
    m_current.clear();
    reportCompleted(text, 0);
    next();
}

void EspeakSynthesizer::saveAudio(const QByteArray &pcm) const
{
    const QString path = parameter(QLatin1String(kAudioPath));
    if (path.isEmpty())
        return;
    QString target = path;
    // A relative path goes under the app-data folder's Documents, e.g. "tts.pcm" becomes
    // <AppData>/Documents/tts.pcm. Each text overwrites the file.
    if (QFileInfo(path).isRelative())
        target
            = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Documents/") + path;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(pcm);
}
