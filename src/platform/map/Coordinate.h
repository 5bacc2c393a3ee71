#pragma once

#include <QMetaType>

// A position in decimal degrees (WGS-84).
struct Coordinate {
    double latitude = 0.0;
    double longitude = 0.0;

    bool operator==(const Coordinate &o) const { return latitude == o.latitude && longitude == o.longitude; }
    bool operator!=(const Coordinate &o) const { return !(*this == o); }
    // Great-circle distance in metres.
    double distanceTo(const Coordinate &other) const;
};
Q_DECLARE_METATYPE(Coordinate)
