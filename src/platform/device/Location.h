#pragma once

#include "map/Coordinate.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>

// One position fix as the phone platform reports it.
struct Location {
    Coordinate coordinate;
    double altitude = 0.0;
    // Radius of uncertainty in metres; negative when unknown.
    double horizontalAccuracy = -1.0;
    QDateTime timestamp;
};
Q_DECLARE_METATYPE(Location)
