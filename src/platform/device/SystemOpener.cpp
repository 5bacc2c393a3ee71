/*
 * Opens addresses with the desktop and builds the two map addresses. On Linux desktops open first
 * checks that the XDG MIME associations name an installed program for the scheme. A handler set
 * through setHandler replaces both that check and QDesktopServices. openMaps first tries a geo:
 * URI for a map application and only then a query on the vendor's route page.
 */
#include "device/SystemOpener.h"

#include "map/MapServiceConfig.h"

#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>

namespace {
SystemOpener::Handler &handler()
{
    static SystemOpener::Handler h;
    return h;
}

QString latLon(const Coordinate &c)
{
    // Latitude comes first with six decimals, for example "31.230000,121.470000".
    return QString::asprintf("%.6f,%.6f", c.latitude, c.longitude);
}

// The last item that is a place, or -1.
int destinationIndex(const QList<MapItem> &items)
{
    // Scans backwards and skips current-location entries; for [current, A, current] the result is
    // 1, and a list of only current locations gives -1.
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (!items[i].isCurrentLocation)
            return i;
    return -1;
}

// "lon,lat,name" as the vendor's web page takes a point.
QString lonLatName(const MapItem &item)
{
    // Longitude comes first here. The name is percent-encoded so that commas or ampersands in it
    // cannot break the point or the query.
    return QString::asprintf("%.6f,%.6f,", item.coordinate.longitude, item.coordinate.latitude)
        + QString::fromLatin1(QUrl::toPercentEncoding(item.name));
}

bool isDesktopFile(const QString &id)
{
    // Ids split from a line can carry spaces, and a trailing ';' leaves an empty id, which is
    // rejected.
    const QString name = id.trimmed();
    if (name.isEmpty())
        return false;
    // An id counts only when a file of that name exists in one of the applications folders.
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        if (QFile::exists(dir + QLatin1Char('/') + name))
            return true;
    return false;
}

// Whether one of the XDG association files names an installed program for the MIME type.
bool xdgHandlerFor(const QString &mimeType)
{
    // The config-folder mimeapps.list files come first, then each applications folder's
    // mimeapps.list, defaults.list and mimeinfo.cache.
    QStringList files;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        files << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list")
              << dir + QStringLiteral("/mimeinfo.cache");
    // A line matches only when it starts with, for example, "x-scheme-handler/tel=".
    const QByteArray key = mimeType.toUtf8() + '=';
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        bool removed = false;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            // A section header switches the removed state, so entries under [Removed Associations]
            // are ignored until the next header.
            if (line.startsWith('[')) {
                removed = line == "[Removed Associations]";
                continue;
            }
            if (removed || !line.startsWith(key))
                continue;
            // For "x-scheme-handler/tel=a.desktop;b.desktop;" each id is checked, and the first
            // installed one ends the search with true.
            for (const QString &id : QString::fromUtf8(line.mid(key.size())).split(QLatin1Char(';')))
                if (isDesktopFile(id))
                    return true;
        }
    }
    return false;
}

QString modeName(MapLaunchOptions::DirectionsMode mode)
{
    // None yields an empty name, which leaves the mode parameter out.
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
    // An invalid URL is refused even when a handler is installed.
    if (!url.isValid())
        return false;
    // An installed handler sees every valid address, whether or not a program is registered for
    // its scheme.
    if (handler())
        return handler()(url);
    if (!hasHandlerForScheme(url.scheme()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool SystemOpener::hasHandlerForScheme(const QString &scheme)
{
    const QString s = scheme.toLower();
    // The scheme is lowercased first, and an empty scheme counts as handled, like web pages and
    // files.
    if (s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("file") || s.isEmpty())
        return true;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // For example, "TEL" becomes a lookup of "x-scheme-handler/tel".
    return xdgHandlerFor(QStringLiteral("x-scheme-handler/") + s);
#else
    // Other platforms make no check and leave the decision to QDesktopServices.
    return true;
#endif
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
    // Without a place the result is an empty QUrl, which openMaps takes as nothing to open.
    const int dest = destinationIndex(items);
    if (dest < 0)
        return {};
    const MapItem &to = items[dest];
    const QString where = latLon(to.coordinate);

    // QUrlQuery would encode the label's parentheses; build the query text by hand and let QUrl escape the rest.
    QString query = QStringLiteral("q=") + where;
    if (!to.name.isEmpty())
        query += QLatin1Char('(') + QString::fromLatin1(QUrl::toPercentEncoding(to.name, "()")) + QLatin1Char(')');
    // A start is added only when the first item is not the destination itself and is not the
    // current location: [A, B] adds saddr for A, [current, B] adds none.
    if (dest > 0 && !items.first().isCurrentLocation)
        query += QStringLiteral("&saddr=") + latLon(items.first().coordinate);
    const QString mode = modeName(options.directionsMode);
    if (!mode.isEmpty())
        query += QStringLiteral("&mode=") + mode;
    if (options.showsTraffic)
        query += QStringLiteral("&traffic=1");
    // For example "geo:31.230000,121.470000?q=31.230000,121.470000(Park)&mode=walking".
    return QUrl(QStringLiteral("geo:") + where + QLatin1Char('?') + query);
}

QUrl SystemOpener::routePageUrl(const QList<MapItem> &items, const MapLaunchOptions &options)
{
    const QString base = MapServiceConfig::routePageUrl();
    const int dest = destinationIndex(items);
    // An empty page address in the configuration yields an empty URL, just as a missing place
    // does.
    if (base.isEmpty() || dest < 0)
        return {};
    QString query = QStringLiteral("to=") + lonLatName(items[dest]);
    if (dest > 0 && !items.first().isCurrentLocation)
        query += QStringLiteral("&from=") + lonLatName(items.first());
    // Driving and None both fall to car.
    switch (options.directionsMode) {
    case MapLaunchOptions::DirectionsMode::Walking:
        query += QStringLiteral("&mode=walk");
        break;
    case MapLaunchOptions::DirectionsMode::Transit:
        query += QStringLiteral("&mode=bus");
        break;
    default:
        query += QStringLiteral("&mode=car");
        break;
    }
    query += QStringLiteral("&coordinate=gaode&callnative=0&src=ampora");
    // Joined with '&' when the configured page address already has a query, otherwise with '?'.
    return QUrl(base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query);
}

bool SystemOpener::openMaps(const QList<MapItem> &items, const MapLaunchOptions &options)
{
    const QUrl url = mapsUrl(items, options);
    // An empty maps address means there is no place, so the route page is not tried either.
    if (!url.isValid() || url.isEmpty())
        return false;
    if (open(url))
        return true;
    const QUrl page = routePageUrl(items, options);
    // The route page is tried only when the map address was refused, and it goes through open, so
    // the same handler and scheme check apply.
    return page.isValid() && !page.isEmpty() && open(page);
}
