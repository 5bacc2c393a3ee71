#pragma once

#include "map/Coordinate.h"

#include <QString>

// "iPhone自带地图导航": a driving route with traffic from the current location to a place, handed to the
// system's map program, else the map vendor's route page in the browser; when neither opens, a toast says so.
class SystemMapsRoute {
public:
    static void open(const Coordinate &end, const QString &name);
};
