#include "app/LoginCredentials.h"

#include "foundation/CredentialStore.h"

namespace {
// One stored password, under the name the user-defaults key had.
const QString kAccount = QStringLiteral("userpwd");
} // namespace

void LoginCredentials::savePassword(const QString &password)
{
    CredentialStore::instance()->save(kAccount, password, nullptr);
}

void LoginCredentials::readPassword(const QObject *context, std::function<void(std::optional<QString>)> done)
{
    CredentialStore::instance()->read(kAccount, context, std::move(done));
}

void LoginCredentials::removePassword()
{
    CredentialStore::instance()->remove(kAccount);
}
