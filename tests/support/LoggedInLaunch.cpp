/*
 * Stores a login and relaunches, so the app signs in silently from the stored values.
 */
#include "support/LoggedInLaunch.h"

#include "app/KvSimpleManager.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"

QJsonObject LoggedInLaunch::account()
{
    return QJsonObject { { "mobile", "13800138000" }, { "consNo", "C1" }, { "consName", "张三" }, { "consSex", "0" },
        { "addr", "望京街道" }, { "isRealname", "-1" }, { "userImageUrl", "" } };
}

bool LoggedInLaunch::launch(AppHarness &harness, const QJsonObject &account, const QString &password)
{
    harness.backend().setDefault("login", BackendFake::ok(account));
    // The first launch comes before the login is stored; the relaunch then starts with the login
    // in place.
    harness.launch();
    UserDefaults *defaults = UserDefaults::standard();
    defaults->set(QStringLiteral("islogin"), QStringLiteral("1"));
    defaults->set(QStringLiteral("username"), account.value("mobile").toString());
    harness.credentials().save(QStringLiteral("userpwd"), password, nullptr);
    harness.relaunch();
    // Both silent logins (start-up's and the mine tab's) answer before the test goes on.
    const bool loggedIn = harness.driver().waitFor([&] {
        return KvSimpleManager::sharedInstance()->isLogin && harness.backend().requestsFor("login").size() >= 2;
    });
    // The predicate never holds, so this just lets events run for 100 ms and late replies land
    // before the log is cleared.
    harness.driver().waitFor([] { return false; }, 100);
    harness.backend().clear();
    // Only the first wait decides the result.
    return loggedIn;
}
