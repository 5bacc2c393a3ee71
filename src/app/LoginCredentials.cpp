#include "app/LoginCredentials.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "foundation/CredentialStore.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"

namespace {
// One stored password, under the name the user-defaults key had.
const QString kAccount = QStringLiteral("userpwd");
} // namespace

void LoginCredentials::savePassword(const QString &password)
{
    // A refused save must not leave the previous account's password beside the new username.
    CredentialStore::instance()->save(kAccount, password, nullptr, [](bool ok) {
        if (!ok)
            removePassword();
    });
}

void LoginCredentials::readPassword(const QObject *context, std::function<void(std::optional<QString>)> done)
{
    CredentialStore::instance()->read(kAccount, context, std::move(done));
}

void LoginCredentials::removePassword()
{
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
