/*
 * Resolves the app's addresses, keys and ids from build-time macros, and lets some environment
 * variables override them.
 */
#include "app/AppConfig.h"

#include "BuildConfig.h"

namespace {
QString trimmedBase(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
} // namespace

QString AppConfig::backendBase()
{
    const QString env = qEnvironmentVariable("AMPORA_BASE_URL");
    // An empty variable counts as unset here; the build host is used as given, untrimmed.
    if (!env.isEmpty())
        return trimmedBase(env);
    return QStringLiteral("http://") + QStringLiteral(AMPORA_BUILD_BACKEND_HOST);
}

QString AppConfig::kAppInfoURL()
{
    return backendBase() + QStringLiteral("/portal/vomiraAppServcie/rest/servcie/getAppInfo?");
}

QString AppConfig::kTokenURL()
{
    return backendBase() + QStringLiteral("/portal/vomiraAppServcie/rest/token/getRequestInfo?methodName=getTokenStr");
}

QString AppConfig::mapBaseUrl()
{
    const QString env = qEnvironmentVariable("AMPORA_MAP_URL");
    return trimmedBase(env.isEmpty() ? QStringLiteral(AMPORA_BUILD_MAP_BASE_URL) : env);
}

QString AppConfig::mapKey()
{
    return QStringLiteral(AMPORA_BUILD_MAP_KEY);
}

QString AppConfig::tileUrlTemplate()
{
    return QStringLiteral(AMPORA_BUILD_TILE_URL);
}

QString AppConfig::mapRoutePageUrl()
{
    return QStringLiteral(AMPORA_BUILD_MAP_ROUTE_URL);
}

QString AppConfig::anonymousConsNo()
{
    return QStringLiteral(AMPORA_BUILD_ANON_CONSNO);
}

QString AppConfig::servicePhone()
{
    // Set, even to nothing, the environment replaces the build's number.
    if (qEnvironmentVariableIsSet("AMPORA_SERVICE_PHONE"))
        return qEnvironmentVariable("AMPORA_SERVICE_PHONE");
    return QStringLiteral(AMPORA_BUILD_SERVICE_PHONE);
}

QString AppConfig::weChatAppId()
{
    return QStringLiteral(AMPORA_BUILD_WECHAT_APPID);
}

int AppConfig::launchHoldMs()
{
    bool ok = false;
    const int env = qEnvironmentVariableIntValue("AMPORA_LAUNCH_HOLD_MS", &ok);
    // An unset or non-numeric value gives ok false and the 2000 ms default. Negatives clamp to 0,
    // so "-5" gives 0, which makes the launch finish at once.
    return ok ? qMax(0, env) : 2000;
}
