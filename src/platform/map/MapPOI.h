#pragma once

#include "map/Coordinate.h"

#include <QString>

// One place a place search found.
struct MapPOI {
    QString name;
    Coordinate location;
    QString address;
    QString province;
    QString city;
    QString district;
};
