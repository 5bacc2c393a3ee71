#pragma once

#include <QObject>
#include <functional>
#include <optional>

class KvRequestManager;

// The stored login: "username" and "islogin" in the user defaults, the password in the keychain.
namespace LoginCredentials {
// When the keychain refuses it, no password stays stored at all (the previous one is removed too).
void savePassword(const QString &password);
void readPassword(const QObject *context, std::function<void(std::optional<QString>)> done);
void removePassword();
// Logs in again with the stored login when "islogin" is 1 and both a username and a password are stored; fills the
// session from a reply whose "result" is 1 and that gives the account, and then calls loggedIn. Anything else changes
// and shows nothing.
void silentLogin(KvRequestManager *manager, std::function<void()> loggedIn = {});
} // namespace LoginCredentials
