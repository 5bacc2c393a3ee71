#pragma once

#include <QString>

// Where the map vendor's web services (place search, reverse geocoding, driving routes) and map tiles live.
// The app sets these at start-up from its build configuration.
class MapServiceConfig {
public:
    static QString baseUrl();
    static void setBaseUrl(const QString &url);
    static QString key();
    static void setKey(const QString &key);
    // XYZ tile URL template with {z}, {x} and {y}; empty: no tile layer.
    static QString tileUrlTemplate();
    static void setTileUrlTemplate(const QString &templ);
    // The vendor's route web page (from, to and mode in its query); empty: none.
    static QString routePageUrl();
    static void setRoutePageUrl(const QString &url);
};
