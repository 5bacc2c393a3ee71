#pragma once

#include "device/MapItem.h"
#include "device/MapLaunchOptions.h"

#include <QList>
#include <QUrl>
#include <functional>

// Hands addresses to the system (tel:, sms:, web pages, settings, maps) through QDesktopServices.
// Tests replace the handler to see what would have been opened.
class SystemOpener {
public:
    using Handler = std::function<bool(const QUrl &)>;

    // True when the system (or the handler) took the address. On a Linux desktop an address of a scheme
    // that no program is registered for (x-scheme-handler in the XDG MIME associations) is not taken:
    // handing it on would start the opener and come to nothing.
    static bool open(const QUrl &url);
    // Whether a program is registered for the scheme; web pages and files always are.
    static bool hasHandlerForScheme(const QString &scheme);
    // nullptr-like empty handler: back to QDesktopServices.
    static void setHandler(Handler handler);

    // The system's settings page for this app.
    static QUrl settingsUrl();
    static bool openSettings();

    // The system map application with a route to the last item that is a place. The address is a geo: URI
    // (RFC 5870) labelled with the place's name; a start other than the current location goes in "saddr",
    // the directions mode in "mode" and traffic in "traffic=1". Nothing opens without a place.
    static QUrl mapsUrl(const QList<MapItem> &items, const MapLaunchOptions &options);
    // The same route on the map vendor's web page (MapServiceConfig::routePageUrl()): "to" and "from" as
    // "lon,lat,name", "mode" car, walk or bus. Empty without a place or a page address.
    static QUrl routePageUrl(const QList<MapItem> &items, const MapLaunchOptions &options);
    // The map application, else the vendor's route page in the browser; false when neither opened.
    static bool openMaps(const QList<MapItem> &items, const MapLaunchOptions &options);
};
