#include "account/AccountLogout.h"

#include "account/PersonalCenterViewController.h"
#include "account/PhotoUpload.h"
#include "account/SetRealNameViewController.h"
#include "app/KvSimpleManager.h"
#include "app/LoginCredentials.h"
#include "foundation/UserDefaults.h"
#include "ui/ImageLoader.h"

void AccountLogout::clearAccount()
{
    removeAccountData();
    KvSimpleManager::sharedInstance()->setIsLogin(false);
}

void AccountLogout::beforeLoginAs(const QString &mobile)
{
    UserDefaults *defaults = UserDefaults::standard();
    if (defaults->string(QStringLiteral("username")) == mobile)
        return;
    removeAccountData();
    defaults->set(QStringLiteral("username"), mobile);
}

void AccountLogout::removeAccountData()
{
    UserDefaults::standard()->remove(QStringLiteral("userpwd"));
    LoginCredentials::removePassword();
    // The next person to use the app sees none of this account's pictures: its own photos go once any save still
    // under way has ended, and the cached ones (head image, identity-card photos on record) with the cache.
    PhotoUpload::removeLater(SetRealNameViewController::getheadPath());
    PhotoUpload::removeLater(PersonalCenterViewController::getheadPath());
    ImageLoader::shared()->clearCache();
}
