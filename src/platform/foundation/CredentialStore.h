#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Where the login password lives: the system keychain, never user defaults or logs.
// The keychain answers asynchronously, so every call reports through a callback bound to a context:
// once the context is gone the callback is not called.
class CredentialStore {
public:
    // The store in force; the desktop keychain store is made on first use.
    static CredentialStore *instance();
    // Installs a store (tests: a double). Not owned; nullptr goes back to the default.
    static void setInstance(CredentialStore *store);

    virtual ~CredentialStore();

    virtual void save(
        const QString &account, const QString &secret, const QObject *context, std::function<void(bool ok)> done = {})
        = 0;
    // Answers the secret, or nullopt when none is stored for the account.
    virtual void read(const QString &account, const QObject *context, std::function<void(std::optional<QString>)> done)
        = 0;
    virtual void remove(const QString &account, const QObject *context = nullptr, std::function<void()> done = {}) = 0;
};
