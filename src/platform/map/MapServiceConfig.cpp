/*
 * Keeps the service settings in one function-local static record, created on first use, which
 * every static getter and setter of MapServiceConfig reads or writes directly; apart from the base
 * URL's trailing slash, nothing is checked or changed.
 */
#include "map/MapServiceConfig.h"

namespace {
struct Values {
    QString baseUrl;
    QString key;
    QString tiles;
    QString routePage;
};
Values &values()
{
    static Values v;
    return v;
}
} // namespace

QString MapServiceConfig::baseUrl()
{
    return values().baseUrl;
}

void MapServiceConfig::setBaseUrl(const QString &url)
{
    // Only one trailing slash is removed: a base ending in "/api/" is stored as "/api", and one
    // ending in "/api//" as "/api/".
    values().baseUrl = url.endsWith(QLatin1Char('/')) ? url.chopped(1) : url;
}

QString MapServiceConfig::key()
{
    return values().key;
}

void MapServiceConfig::setKey(const QString &key)
{
    values().key = key;
}

QString MapServiceConfig::tileUrlTemplate()
{
    return values().tiles;
}

void MapServiceConfig::setTileUrlTemplate(const QString &templ)
{
    values().tiles = templ;
}

QString MapServiceConfig::routePageUrl()
{
    return values().routePage;
}

void MapServiceConfig::setRoutePageUrl(const QString &url)
{
    values().routePage = url;
}
