#pragma once

#include "foundation/CredentialStore.h"

#include <QHash>
#include <QObject>

// The desktop keychain (QtKeychain, Secret Service) under the service name "Ampora".
// When the keychain cannot be used (no Secret Service on the machine) a save answers false and nothing is kept;
// the first such failure is said once on standard error. Built without QtKeychain, secrets live in memory only.
class KeychainCredentialStore : public QObject, public CredentialStore {
    Q_OBJECT
public:
    explicit KeychainCredentialStore(QObject *parent = nullptr);
    ~KeychainCredentialStore() override;

    static QString serviceName();

    void save(const QString &account, const QString &secret, const QObject *context,
        std::function<void(bool ok)> done = {}) override;
    void read(
        const QString &account, const QObject *context, std::function<void(std::optional<QString>)> done) override;
    void remove(const QString &account, const QObject *context = nullptr, std::function<void()> done = {}) override;

#ifndef AMPORA_HAVE_KEYCHAIN
private:
    QHash<QString, QString> m_memoryOnly;
#endif
};
