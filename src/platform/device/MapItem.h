#pragma once

#include "map/Coordinate.h"

#include <QString>

// One place handed to the system map application: the user's current location, or a coordinate with a name.
struct MapItem {
    static MapItem currentLocation();
    static MapItem place(const Coordinate &coordinate, const QString &name);

    bool isCurrentLocation = false;
    Coordinate coordinate;
    QString name;
};
