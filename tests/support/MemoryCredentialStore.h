#pragma once

#include "foundation/CredentialStore.h"

#include <QMap>

// A credential store that answers at once and lets a test see what was stored.
// Installs itself on construction and goes back to the default store when destroyed.
class MemoryCredentialStore : public CredentialStore {
public:
    MemoryCredentialStore();
    ~MemoryCredentialStore() override;

    void save(const QString &account, const QString &secret, const QObject *context,
        std::function<void(bool ok)> done = {}) override;
    void read(
        const QString &account, const QObject *context, std::function<void(std::optional<QString>)> done) override;
    void remove(const QString &account, const QObject *context = nullptr, std::function<void()> done = {}) override;

    const QMap<QString, QString> &secrets() const { return m_secrets; }
    // Makes the next saves answer false and store nothing (a keychain that refuses).
    void setFailSaves(bool fail) { m_failSaves = fail; }

private:
    QMap<QString, QString> m_secrets;
    bool m_failSaves = false;
};
