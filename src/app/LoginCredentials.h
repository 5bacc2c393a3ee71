#pragma once

#include <QObject>
#include <functional>
#include <optional>

// The stored login: "username" and "islogin" in the user defaults, the password in the keychain.
namespace LoginCredentials {
void savePassword(const QString &password);
void readPassword(const QObject *context, std::function<void(std::optional<QString>)> done);
void removePassword();
} // namespace LoginCredentials
