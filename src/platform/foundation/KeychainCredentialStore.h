#pragma once

#include "foundation/CredentialStore.h"

#include <QHash>
#include <QObject>

// The desktop keychain (QtKeychain, Secret Service) under the service name "Ampora".
// When the keychain cannot be used (no Secret Service on the machine) the secret is kept in memory for this
// run only, never written anywhere in the clear, and the calls still answer.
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

private:
    QHash<QString, QString> m_memoryOnly;
};
