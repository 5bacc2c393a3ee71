/*
 * Converts between coordinates and normalised world positions, and gives the world's pixel width
 * at a zoom level.
 */
#include "map/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QPointF WebMercator::project(const Coordinate &c)
{
    // Clamping keeps the tangent finite near the poles; longitude 0, latitude 0 projects to (0.5,
    // 0.5).
    const double lat = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
    const double x = (c.longitude + 180.0) / 360.0;
    const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4.0 + lat / 2.0)) / (2.0 * std::numbers::pi);
    return { x, y };
}

Coordinate WebMercator::unproject(const QPointF &world)
{
    const double n = std::numbers::pi * (1.0 - 2.0 * world.y());
    const double lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return { lat, world.x() * 360.0 - 180.0 };
}

double WebMercator::worldSize(double zoom)
{
    // Doubles per zoom step: zoom 0 gives 256 pixels, zoom 2 gives 1024.
    return kTileSize * std::exp2(zoom);
}

QPointF WebMercator::normalised(const QPointF &world)
{
    // Keeps only the fraction: x 1.25 becomes 0.25 and x -0.25 becomes 0.75.
    double x = world.x() - std::floor(world.x());
    return { x, std::clamp(world.y(), 0.0, 1.0) };
}
