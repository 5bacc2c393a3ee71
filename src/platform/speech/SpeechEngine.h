#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <functional>

class QThread;

// espeak-ng on the app's one worker thread. Texts are synthesised one at a time in the order they came;
// the 16-bit mono samples come back on the main thread.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    struct Voice {
        QString name = QStringLiteral("cmn"); // an espeak-ng voice
        int rate = 175; // words per minute, 80..450
        int volume = 100; // 0..200
        int sampleRate = 0; // 0: espeak-ng's own rate
    };
    struct Result {
        bool ok = false;
        QByteArray pcm; // signed 16-bit little-endian mono
        int sampleRate = 0;
        QString error;
    };
    using JobId = quint64;
    using Done = std::function<void(const Result &)>;

    static SpeechEngine *instance();
    ~SpeechEngine() override;

    // done runs on the main thread unless context is gone or the job was cancelled first.
    JobId synthesize(const QString &text, const Voice &voice, const QObject *context, Done done);
    // Drops a waiting job or cuts the running one short; its done never runs.
    void cancel(JobId id);
    // Number of jobs waiting or running.
    int pendingCount() const;

private:
    struct Job {
        JobId id;
        QString text;
        Voice voice;
    };
    struct Pending {
        QPointer<const QObject> context;
        bool hasContext;
        Done done;
    };

    SpeechEngine();
    void run();
    Result synthesizeNow(const Job &job);
    void deliver(JobId id, const Result &result);

    QThread *m_thread;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::atomic<JobId> m_running { 0 };
    std::atomic<JobId> m_abort { 0 };
    JobId m_nextId = 1;
    QHash<JobId, Pending> m_pending; // main thread only
    int m_nativeRate = 0; // worker thread only
    QString m_voiceInUse; // worker thread only
};
