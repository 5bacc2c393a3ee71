#include "foundation/KeychainCredentialStore.h"

#include <QPointer>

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
    return QStringLiteral("Ampora");
}

#ifdef AMPORA_HAVE_KEYCHAIN

void KeychainCredentialStore::save(
    const QString &account, const QString &secret, const QObject *context, std::function<void(bool ok)> done)
{
    auto *job = new QKeychain::WritePasswordJob(serviceName(), this);
    job->setAutoDelete(true);
    job->setKey(account);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this,
        [this, account, secret, binding = Binding(context), done = std::move(done)](QKeychain::Job *finished) {
            if (finished->error() == QKeychain::NoError)
                m_memoryOnly.remove(account);
            else
                m_memoryOnly.insert(account, secret);
            if (done && binding.alive())
                done(true);
        });
    job->start();
}

void KeychainCredentialStore::read(
    const QString &account, const QObject *context, std::function<void(std::optional<QString>)> done)
{
    if (m_memoryOnly.contains(account)) {
        // Answer later all the same, as the keychain would.
        QMetaObject::invokeMethod(
            this,
            [secret = m_memoryOnly.value(account), binding = Binding(context), done]() {
                if (done && binding.alive())
                    done(secret);
            },
            Qt::QueuedConnection);
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(serviceName(), this);
    job->setAutoDelete(true);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this,
        [this, account, binding = Binding(context), done = std::move(done)](QKeychain::Job *finished) {
            std::optional<QString> answer;
            if (finished->error() == QKeychain::NoError)
                answer = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            else if (m_memoryOnly.contains(account))
                answer = m_memoryOnly.value(account);
            if (done && binding.alive())
                done(answer);
        });
    job->start();
}

void KeychainCredentialStore::remove(const QString &account, const QObject *context, std::function<void()> done)
{
    m_memoryOnly.remove(account);
    auto *job = new QKeychain::DeletePasswordJob(serviceName(), this);
    job->setAutoDelete(true);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this, [binding = Binding(context), done = std::move(done)]() {
        if (done && binding.alive())
            done();
    });
    job->start();
}

#else

void KeychainCredentialStore::save(
    const QString &account, const QString &secret, const QObject *context, std::function<void(bool ok)> done)
{
    m_memoryOnly.insert(account, secret);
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
