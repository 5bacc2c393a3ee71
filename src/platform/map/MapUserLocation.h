#pragma once

#include "map/MapAnnotation.h"

// The map's own annotation for where the user is. It is never part of MapView::annotations()
// and cannot be removed; it shows while the map shows the user's location and a fix is known.
class MapUserLocation : public MapAnnotation {
    Q_OBJECT
public:
    explicit MapUserLocation(QObject *parent = nullptr);

    bool hasLocation() const { return m_hasLocation; }
    Coordinate location() const { return coordinate(); }
    // Fed by MapView when a fix arrives.
    void setLocation(const Coordinate &coordinate);

private:
    bool m_hasLocation = false;
};
