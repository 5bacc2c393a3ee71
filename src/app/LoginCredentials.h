#pragma once

#include <QObject>
#include <functional>
#include <optional>

class KvRequestManager;

// The stored login: "username" and "islogin" in the user defaults, the password in the keychain.
namespace LoginCredentials {
// When the keychain refuses it, no password stays stored (the previous one is removed too); the password is then
// kept in memory for the running session only, so that it can still be checked (a password change).
void savePassword(const QString &password);
// The stored password, or the one kept in memory; nullopt when there is neither.
void readPassword(const QObject *context, std::function<void(std::optional<QString>)> done);
// Removes both.
void removePassword();
// Logs in again with the stored login when "islogin" is 1 and both a username and a password are stored; fills the
// session from a reply whose "result" is 1 and that gives the account, and then calls loggedIn. Anything else changes
// and shows nothing.
void silentLogin(KvRequestManager *manager, std::function<void()> loggedIn = {});
} // namespace LoginCredentials
