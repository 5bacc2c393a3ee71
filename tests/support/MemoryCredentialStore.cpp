/*
 * Keeps secrets in a map, one per account. setFailSaves() makes saves report false and leave the
 * map unchanged.
 */
#include "support/MemoryCredentialStore.h"

// Answers synchronously, so a context passed in is still alive when its callback runs.

MemoryCredentialStore::MemoryCredentialStore()
{
    // From construction on, this object is the store CredentialStore::setInstance() hands out.
    CredentialStore::setInstance(this);
}

MemoryCredentialStore::~MemoryCredentialStore() = default;

void MemoryCredentialStore::save(
    const QString &account, const QString &secret, const QObject *, std::function<void(bool ok)> done)
{
    if (!m_failSaves)
        m_secrets.insert(account, secret);
    if (done)
        done(!m_failSaves);
}

void MemoryCredentialStore::read(
    const QString &account, const QObject *, std::function<void(std::optional<QString>)> done)
{
    if (!done)
        return;
    // A stored empty secret still counts as present; only a missing account gets nullopt.
    if (m_secrets.contains(account))
        done(m_secrets.value(account));
    else
        done(std::nullopt);
}

void MemoryCredentialStore::remove(const QString &account, const QObject *, std::function<void()> done)
{
    // Removing a missing account is harmless and still calls done.
    m_secrets.remove(account);
    if (done)
        done();
}
