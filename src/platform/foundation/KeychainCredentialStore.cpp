/*
 * Keeps one secret per account under a single keychain service name and answers through a callback
 * that runs only while the caller's optional context object lives. With QtKeychain, each call
 * makes a job owned by the store that deletes itself once finished, and the job is started only
 * after the first frame. Without QtKeychain, a hash in memory holds the secrets, and the callbacks
 * are queued so that they too run after the call returns. Keyring failures that mean no keyring
 * answers are reported once per run.
 */
#include "foundation/KeychainCredentialStore.h"

#include "ui/FirstFrame.h"

#include <QPointer>
#include <QtDebug>

#ifdef AMPORA_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {
// A callback's binding: with a context it runs only while that context lives.
struct Binding {
    explicit Binding(const QObject *context)
        : bound(context != nullptr)
        , context(context)
    {
    }
    // With no context it is always alive. With one, the QPointer goes null when the context is
    // destroyed, so a callback whose owner is gone is dropped instead of being called.
    bool alive() const { return !bound || context; }
    bool bound;
    QPointer<const QObject> context;
};
} // namespace

KeychainCredentialStore::KeychainCredentialStore(QObject *parent)
    : QObject(parent)
{
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

QString KeychainCredentialStore::serviceName()
{
    // Every job is made under this name, so an entry written under another name would not be found
    // by read().
    return QStringLiteral("Ampora");
}

#ifdef AMPORA_HAVE_KEYCHAIN

namespace {
// The keyring is asked (over the session bus) once the first frame is out; jobs keep their order.
void startAfterFirstFrame(QKeychain::Job *job)
{
    // The job starts only inside the deferred callback, so no keyring request is made before the
    // first frame. The job's finished signal, and with it done, comes later still.
    FirstFrame::after(job, [job]() { job->start(); });
}

// Said once per run: without a keyring nothing can be remembered, and every later save would say the same.
void noteKeychainError(const QKeychain::Job *job)
{
    static bool said = false;
    // Only the two errors that mean no keyring answers are reported. Other job errors pass
    // silently, and after the first report the flag keeps every later one quiet.
    if (said || (job->error() != QKeychain::NoBackendAvailable && job->error() != QKeychain::OtherError))
        return;
    said = true;
    qWarning("No desktop keyring (Secret Service) answers (%s): the login password is not remembered.",
        qPrintable(job->errorString()));
}
} // namespace

void KeychainCredentialStore::save(
    const QString &account, const QString &secret, const QObject *context, std::function<void(bool ok)> done)
{
    // Parented to the store and set to auto-delete, so the job frees itself after finished and
    // never outlives the store.
    auto *job = new QKeychain::WritePasswordJob(serviceName(), this);
    job->setAutoDelete(true);
    job->setKey(account);
    job->setTextData(secret);
    // The store is the connection's receiver, so the handler stops firing if the store is
    // destroyed. done is moved into the lambda together with the binding.
    connect(job, &QKeychain::Job::finished, this,
        [binding = Binding(context), done = std::move(done)](QKeychain::Job *finished) {
            // Any error, including a missing backend, is reported to done as false.
            const bool ok = finished->error() == QKeychain::NoError;
            if (!ok)
                noteKeychainError(finished);
            if (done && binding.alive())
                done(ok);
        });
    startAfterFirstFrame(job);
}

void KeychainCredentialStore::read(
    const QString &account, const QObject *context, std::function<void(std::optional<QString>)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(serviceName(), this);
    job->setAutoDelete(true);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this,
        [binding = Binding(context), done = std::move(done)](QKeychain::Job *finished) {
            // The answer stays nullopt both for EntryNotFound and for real errors. Only the latter
            // are noted, since a missing entry just means nothing was saved.
            std::optional<QString> answer;
            if (finished->error() == QKeychain::NoError)
                answer = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            else if (finished->error() != QKeychain::EntryNotFound)
                noteKeychainError(finished);
            if (done && binding.alive())
                done(answer);
        });
    startAfterFirstFrame(job);
}

void KeychainCredentialStore::remove(const QString &account, const QObject *context, std::function<void()> done)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName(), this);
    job->setAutoDelete(true);
    job->setKey(account);
    // Deletion's outcome is neither passed on nor noted: done runs after success and failure
    // alike.
    connect(job, &QKeychain::Job::finished, this, [binding = Binding(context), done = std::move(done)]() {
        if (done && binding.alive())
            done();
    });
    startAfterFirstFrame(job);
}

#else

void KeychainCredentialStore::save(
    const QString &account, const QString &secret, const QObject *context, std::function<void(bool ok)> done)
{
    // insert replaces any secret already held for the account.
    m_memoryOnly.insert(account, secret);
    // Queued so that done runs from the event loop after save returns, as with the keychain path.
    // In memory a save cannot fail, so it always answers true.
    QMetaObject::invokeMethod(
        this,
        [binding = Binding(context), done = std::move(done)]() {
            if (done && binding.alive())
                done(true);
        },
        Qt::QueuedConnection);
}

void KeychainCredentialStore::read(
    const QString &account, const QObject *context, std::function<void(std::optional<QString>)> done)
{
    // Looked up now and captured by value, so a remove() made before the callback runs does not
    // change what it reports.
    std::optional<QString> answer;
    if (m_memoryOnly.contains(account))
        answer = m_memoryOnly.value(account);
    QMetaObject::invokeMethod(
        this,
        [answer, binding = Binding(context), done = std::move(done)]() {
            if (done && binding.alive())
                done(answer);
        },
        Qt::QueuedConnection);
}

void KeychainCredentialStore::remove(const QString &account, const QObject *context, std::function<void()> done)
{
    // Removing an unknown account does nothing, but done is still queued.
    m_memoryOnly.remove(account);
    QMetaObject::invokeMethod(
        this,
        [binding = Binding(context), done = std::move(done)]() {
            if (done && binding.alive())
                done();
        },
        Qt::QueuedConnection);
}

#endif
