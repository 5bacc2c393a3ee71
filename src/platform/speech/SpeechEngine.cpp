/*
 * Runs espeak-ng on one worker thread, started with the engine. The main thread queues jobs under
 * the mutex and wakes the worker. The worker synthesises them in order, resamples each to the
 * asked rate and posts the result back to the engine's own thread, where deliver() hands it to the
 * waiting callback. Callbacks live only in m_pending. cancel() removes them there and either drops
 * a queued job or flags the running one through m_abort, which the sample callback checks.
 */
#include "speech/SpeechEngine.h"

#include "foundation/LibraryFunctions.h"

#include <QCoreApplication>
#include <QThread>
#include <espeak-ng/speak_lib.h>

#include <cmath>

namespace {
SpeechEngine *g_engine = nullptr;

// espeak-ng (and the audio stack it links) is opened by the engine's thread when it starts, not at launch.
struct Espeak {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_Terminate) terminate = nullptr;

    // Binds the six espeak-ng entry points; run() treats a null result as espeak-ng being
    // unavailable.
    static const Espeak *get()
    {
        return LibraryFunctions::open<Espeak>(QStringLiteral("espeak-ng"), 1, [](LibraryFunctions &library, Espeak &e) {
            library.bind(e.initialize, "espeak_Initialize");
            library.bind(e.setSynthCallback, "espeak_SetSynthCallback");
            library.bind(e.setVoiceByName, "espeak_SetVoiceByName");
            library.bind(e.setParameter, "espeak_SetParameter");
            library.bind(e.synth, "espeak_Synth");
            library.bind(e.terminate, "espeak_Terminate");
        });
    }
};

// Passed to espeak_Synth as user data, so the callback knows where to append and which job id
// counts as aborted.
struct Collecting {
    QByteArray *pcm;
    const std::atomic<quint64> *abort;
    quint64 id;
};

int collectSamples(short *wav, int count, espeak_EVENT *events)
{
    auto *sink = events ? static_cast<Collecting *>(events->user_data) : nullptr;
    if (!sink)
        return 0;
    // Returning 1 makes espeak-ng stop synthesising; cancel() and the destructor put the running
    // job's id in m_abort.
    if (sink->abort->load() == sink->id)
        return 1;
    if (wav && count > 0)
        sink->pcm->append(reinterpret_cast<const char *>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    return 0;
}

// Linear interpolation is plenty for speech going to a phone-quality output.
QByteArray resample(const QByteArray &pcm, int from, int to)
{
    if (from == to || from <= 0 || to <= 0 || pcm.size() < 2)
        return pcm;
    const auto *in = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype inCount = pcm.size() / 2;
    // The output count scales with the rate ratio, e.g. 22050 samples going from 22050 to 16000 Hz
    // give 16000, and there is never fewer than one.
    const qsizetype outCount = qMax<qsizetype>(1, qsizetype(double(inCount) * to / from));
    QByteArray out(outCount * 2, Qt::Uninitialized);
    auto *o = reinterpret_cast<qint16 *>(out.data());
    for (qsizetype i = 0; i < outCount; ++i) {
        // Each output sample maps back to a fractional input position. For example, i = 1 from
        // 22050 to 16000 gives pos 1.378: a = 1, b = 2, f = 0.378. Clamping to the last input
        // sample keeps the tail from reading past the end.
        const double pos = double(i) * from / to;
        const qsizetype a = qMin(qsizetype(pos), inCount - 1);
        const qsizetype b = qMin(a + 1, inCount - 1);
        const double f = pos - double(a);
        o[i] = qint16(std::lround(in[a] * (1.0 - f) + in[b] * f));
    }
    return out;
}

void shutDown()
{
    delete g_engine;
    g_engine = nullptr;
}
} // namespace

SpeechEngine *SpeechEngine::instance()
{
    if (!g_engine) {
        g_engine = new SpeechEngine;
        // shutDown runs when the application object goes away, stopping and joining the worker.
        qAddPostRoutine(shutDown);
    }
    return g_engine;
}

SpeechEngine::SpeechEngine()
    : m_thread(QThread::create([this]() { run(); }))
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_thread->start(QThread::LowPriority);
}

SpeechEngine::~SpeechEngine()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_jobs.clear();
        // Aborting the running job lets the worker leave espeak_Synth early and see m_stopping
        // instead of finishing the text.
        m_abort = m_running.load();
    }
    m_wake.wakeAll();
    m_thread->wait();
    delete m_thread;
}

SpeechEngine::JobId SpeechEngine::synthesize(const QString &text, const Voice &voice, const QObject *context, Done done)
{
    // Ids start at 1, leaving 0 to mean no running or aborted job.
    const JobId id = m_nextId++;
    // hasContext tells a context that was destroyed apart from one never given, since both leave a
    // null QPointer.
    m_pending.insert(id, Pending { QPointer<const QObject>(context), context != nullptr, std::move(done) });
    {
        QMutexLocker lock(&m_mutex);
        m_jobs.push_back(Job { id, text, voice });
    }
    m_wake.wakeOne();
    return id;
}

void SpeechEngine::cancel(JobId id)
{
    m_pending.remove(id);
    QMutexLocker lock(&m_mutex);
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
        if (it->id == id) {
            m_jobs.erase(it);
            return;
        }
    }
    // If the worker holds the job now, m_abort makes the sample callback stop it. Its result still
    // gets posted, but deliver() finds no pending entry.
    if (m_running.load() == id)
        m_abort = id;
}

int SpeechEngine::pendingCount() const
{
    return int(m_pending.size());
}

void SpeechEngine::run()
{
    const Espeak *espeak = Espeak::get();
    // espeak_Initialize returns the output sample rate, or a value of 0 or less on failure, after
    // which every job fails with an error.
    m_nativeRate = espeak ? espeak->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) : 0;
    if (m_nativeRate > 0)
        espeak->setSynthCallback(collectSamples);
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&m_mutex);
            while (m_jobs.empty() && !m_stopping)
                m_wake.wait(&m_mutex);
            if (m_stopping)
                break;
            job = m_jobs.front();
            m_jobs.pop_front();
            m_running = job.id;
        }
        Result result = synthesizeNow(job);
        // Cleared before the result is posted, so a cancel after this point only removes the
        // pending entry.
        m_running = 0;
        QMetaObject::invokeMethod(
            this, [this, id = job.id, result = std::move(result)]() { deliver(id, result); }, Qt::QueuedConnection);
    }
    if (m_nativeRate > 0)
        espeak->terminate();
}

SpeechEngine::Result SpeechEngine::synthesizeNow(const Job &job)
{
    Result result;
    if (m_nativeRate <= 0) {
        result.error = QStringLiteral("espeak-ng could not start");
        return result;
    }
    const Espeak *espeak = Espeak::get();
    // The voice is set only when the name changes. An unknown name falls back to "cmn", but
    // m_voiceInUse keeps the asked name, so the fallback is not retried on each job.
    if (job.voice.name != m_voiceInUse) {
        const QByteArray name = job.voice.name.toUtf8();
        if (espeak->setVoiceByName(name.constData()) != EE_OK && espeak->setVoiceByName("cmn") != EE_OK) {
            result.error = QStringLiteral("no voice ") + job.voice.name;
            return result;
        }
        m_voiceInUse = job.voice.name;
    }
    // Rate and volume are set on every job, clamped to espeak-ng's ranges.
    espeak->setParameter(espeakRATE, qBound(espeakRATE_MINIMUM, job.voice.rate, espeakRATE_MAXIMUM), 0);
    espeak->setParameter(espeakVOLUME, qBound(0, job.voice.volume, 200), 0);

    QByteArray pcm;
    Collecting sink { &pcm, &m_abort, job.id };
    const QByteArray utf8 = job.text.toUtf8();
    const espeak_ERROR err = espeak->synth(
        utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &sink);
    if (err != EE_OK) {
        result.error = QStringLiteral("espeak-ng error %1").arg(int(err));
        return result;
    }
    const int rate = job.voice.sampleRate > 0 ? job.voice.sampleRate : m_nativeRate;
    result.ok = true;
    result.pcm = resample(pcm, m_nativeRate, rate);
    result.sampleRate = rate;
    return result;
}

void SpeechEngine::deliver(JobId id, const Result &result)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    Pending pending = std::move(it.value());
    m_pending.erase(it);
    // A job whose context has since been destroyed is dropped without calling done.
    if (pending.hasContext && !pending.context)
        return;
    if (pending.done)
        pending.done(result);
}
