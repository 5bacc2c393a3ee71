#pragma once

#include "map/Coordinate.h"

#include <QPointF>

// Spherical Mercator as tile maps use it. World positions are normalised: x and y run from 0 to 1,
// x eastwards from 180°W, y southwards from the northern edge.
class WebMercator {
public:
    static constexpr double kTileSize = 256.0;
    static constexpr double kMaxLatitude = 85.0511287798066;

    static QPointF project(const Coordinate &coordinate);
    static Coordinate unproject(const QPointF &world);
    // Width of the whole world in pixels at a zoom level.
    static double worldSize(double zoom);
    // x wrapped into [0, 1), y clamped into [0, 1].
    static QPointF normalised(const QPointF &world);
};
