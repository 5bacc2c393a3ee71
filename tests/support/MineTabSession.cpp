/*
 * Opens the app logged in and walks into the mine tab by tapping labels. The session owns its
 * harness. It resets the shared login flag both before creating the harness and after destroying
 * it, so neighbouring tests start logged out.
 */
#include "support/MineTabSession.h"

#include "app/KvSimpleManager.h"
#include "foundation/UserDefaults.h"

MineTabSession::MineTabSession()
{
    KvSimpleManager::sharedInstance()->setIsLogin(false);
    m_harness = std::make_unique<AppHarness>();
}

MineTabSession::~MineTabSession()
{
    // The harness is destroyed before the flag is reset, so the reset is the last change to the
    // flag.
    m_harness.reset();
    KvSimpleManager::sharedInstance()->setIsLogin(false);
}

QJsonObject MineTabSession::demoAccount()
{
    return QJsonObject { { "mobile", "13800138000" }, { "consNo", "C1" }, { "consName", "张三" },
        { "userImageUrl", "" }, { "appPopularizeUrl", "http://example.cn/app" } };
}

bool MineTabSession::openLoggedIn(const QJsonObject &account)
{
    AppHarness &h = *m_harness;
    h.backend().setDefault("login", BackendFake::ok(account));
    h.launch();
    UserDefaults::standard()->set("islogin", "1");
    UserDefaults::standard()->set("username", account.value("mobile").toString());
    h.credentials().save("userpwd", "secret12", nullptr);
    h.relaunch();
    // The start-up's silent login and the mine tab's.
    if (!h.driver().waitFor([&] { return h.backend().requestsFor("login").size() == 2; }))
        return false;
    if (!h.driver().waitFor([] { return KvSimpleManager::sharedInstance()->isLogin; }))
        return false;
    // Clearing the request log lets a test count only the requests its own taps cause.
    h.backend().clear();
    return h.driver().tap(QStringLiteral("我的"));
}

bool MineTabSession::open(const QStringList &rows)
{
    if (!openLoggedIn())
        return false;
    // Rows are tapped in order; the first label that cannot be tapped ends the walk with false.
    for (const QString &row : rows)
        if (!m_harness->driver().tap(row))
            return false;
    return true;
}
