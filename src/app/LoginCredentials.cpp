#include "app/LoginCredentials.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "foundation/CredentialStore.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"

namespace {
// One stored password, under the name the user-defaults key had.
const QString kAccount = QStringLiteral("userpwd");

// Without a keychain, the password typed at this login, for this run only: never written anywhere.
QString g_sessionPassword;
// Moves on with every save and removal, so a keychain answer that arrives late cannot bring back a password that
// was removed meanwhile.
quint64 g_change = 0;
} // namespace

void LoginCredentials::savePassword(const QString &password)
{
    g_sessionPassword.clear();
    const quint64 change = ++g_change;
    CredentialStore::instance()->save(kAccount, password, nullptr, [password, change](bool ok) {
        if (ok || change != g_change)
            return;
        // A refused save must not leave the previous account's password beside the new username.
        removePassword();
        g_sessionPassword = password;
    });
}

void LoginCredentials::readPassword(const QObject *context, std::function<void(std::optional<QString>)> done)
{
    CredentialStore::instance()->read(kAccount, context, [done = std::move(done)](std::optional<QString> stored) {
        if (!stored && !g_sessionPassword.isEmpty())
            stored = g_sessionPassword;
        if (done)
            done(stored);
    });
}

void LoginCredentials::removePassword()
{
    ++g_change;
    g_sessionPassword.clear();
    CredentialStore::instance()->remove(kAccount);
}

void LoginCredentials::silentLogin(KvRequestManager *manager, std::function<void()> loggedIn)
{
    UserDefaults *defaults = UserDefaults::standard();
    if (!manager || defaults->integer(QStringLiteral("islogin")) != 1)
        return;
    const QString username = defaults->string(QStringLiteral("username"));
    if (username.isEmpty())
        return;
    readPassword(manager, [manager, username, loggedIn](std::optional<QString> password) {
        if (!password || password->isEmpty())
            return;
        manager->loginWithMobleNum(
            username, *password,
            [loggedIn](const QJsonObject &reply) {
                const std::optional<QJsonObject> account = KvSimpleManager::loginAccount(reply);
                if (!account)
                    return;
                KvSimpleManager *session = KvSimpleManager::sharedInstance();
                session->setDataWithInfo(*account);
                session->setIsLogin(true);
                if (loggedIn)
                    loggedIn();
            },
            [](const QString &) {});
    });
}
