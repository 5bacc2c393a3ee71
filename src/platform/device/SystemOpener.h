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

    // True when the system (or the handler) took the address.
    static bool open(const QUrl &url);
    // nullptr-like empty handler: back to QDesktopServices.
    static void setHandler(Handler handler);

    // The system's settings page for this app.
    static QUrl settingsUrl();
    static bool openSettings();

    // The system map application with a route to the last item that is a place. The address is a geo: URI
    // (RFC 5870) labelled with the place's name; a start other than the current location goes in "saddr",
    // the directions mode in "mode" and traffic in "traffic=1". Nothing opens without a place.
    static QUrl mapsUrl(const QList<MapItem> &items, const MapLaunchOptions &options);
    static bool openMaps(const QList<MapItem> &items, const MapLaunchOptions &options);
};
