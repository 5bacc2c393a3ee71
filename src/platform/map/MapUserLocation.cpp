/*
 * Marks the user's location as known. The first fix emits coordinateChanged itself when it equals
 * the current coordinate, so listeners still hear of it.
 */
#include "map/MapUserLocation.h"

MapUserLocation::MapUserLocation(QObject *parent)
    : MapAnnotation(Coordinate {}, QStringLiteral("我的位置"), QString(), parent)
{
}

void MapUserLocation::setLocation(const Coordinate &coordinate)
{
    const bool first = !m_hasLocation;
    m_hasLocation = true;
    if (first && coordinate == this->coordinate())
        Q_EMIT coordinateChanged();
    else
        setCoordinate(coordinate);
}
