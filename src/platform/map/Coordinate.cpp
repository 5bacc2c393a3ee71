/*
 * Hands both points to QGeoCoordinate and returns its distance in metres.
 */
#include "map/Coordinate.h"

#include <QGeoCoordinate>

double Coordinate::distanceTo(const Coordinate &other) const
{
    return QGeoCoordinate(latitude, longitude).distanceTo(QGeoCoordinate(other.latitude, other.longitude));
}
