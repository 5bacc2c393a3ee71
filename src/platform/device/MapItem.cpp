/*
 * Each factory leaves the fields it does not set at their defaults.
 */
#include "device/MapItem.h"

MapItem MapItem::currentLocation()
{
    MapItem item;
    item.isCurrentLocation = true;
    return item;
}

MapItem MapItem::place(const Coordinate &coordinate, const QString &name)
{
    MapItem item;
    item.coordinate = coordinate;
    item.name = name;
    return item;
}
