#include "device/SystemOpener.h"

#include <QDesktopServices>

namespace {
SystemOpener::Handler &handler()
{
    static SystemOpener::Handler h;
    return h;
}

QString latLon(const Coordinate &c)
{
    return QString::asprintf("%.6f,%.6f", c.latitude, c.longitude);
}

QString modeName(MapLaunchOptions::DirectionsMode mode)
{
    switch (mode) {
    case MapLaunchOptions::DirectionsMode::Driving:
        return QStringLiteral("driving");
    case MapLaunchOptions::DirectionsMode::Walking:
        return QStringLiteral("walking");
    case MapLaunchOptions::DirectionsMode::Transit:
        return QStringLiteral("transit");
    case MapLaunchOptions::DirectionsMode::None:
        break;
    }
    return {};
}
} // namespace

bool SystemOpener::open(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void SystemOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

QUrl SystemOpener::settingsUrl()
{
    return QUrl(QStringLiteral("app-settings:"));
}

bool SystemOpener::openSettings()
{
    return open(settingsUrl());
}

QUrl SystemOpener::mapsUrl(const QList<MapItem> &items, const MapLaunchOptions &options)
{
    int dest = -1;
    for (int i = int(items.size()) - 1; i >= 0 && dest < 0; --i)
        if (!items[i].isCurrentLocation)
            dest = i;
    if (dest < 0)
        return {};
    const MapItem &to = items[dest];
    const QString where = latLon(to.coordinate);

    // QUrlQuery would encode the label's parentheses; build the query text by hand and let QUrl escape the rest.
    QString query = QStringLiteral("q=") + where;
    if (!to.name.isEmpty())
        query += QLatin1Char('(') + QString::fromLatin1(QUrl::toPercentEncoding(to.name, "()")) + QLatin1Char(')');
    if (dest > 0 && !items.first().isCurrentLocation)
        query += QStringLiteral("&saddr=") + latLon(items.first().coordinate);
    const QString mode = modeName(options.directionsMode);
    if (!mode.isEmpty())
        query += QStringLiteral("&mode=") + mode;
    if (options.showsTraffic)
        query += QStringLiteral("&traffic=1");
    return QUrl(QStringLiteral("geo:") + where + QLatin1Char('?') + query);
}

bool SystemOpener::openMaps(const QList<MapItem> &items, const MapLaunchOptions &options)
{
    const QUrl url = mapsUrl(items, options);
    return url.isValid() && !url.isEmpty() && open(url);
}
