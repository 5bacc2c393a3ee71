#include "map/MapAnnotation.h"

#include "map/MapView.h"

MapAnnotation::MapAnnotation(QObject *parent)
    : QObject(parent)
{
}

MapAnnotation::MapAnnotation(
    const Coordinate &coordinate, const QString &title, const QString &subtitle, QObject *parent)
    : QObject(parent)
    , m_coordinate(coordinate)
    , m_title(title)
    , m_subtitle(subtitle)
{
}

MapAnnotation::~MapAnnotation()
{
    // The map is told while this annotation still exists, since the map reaches it through m_map
    // and not through QObject parentage.
    if (m_map)
        m_map->forgetAnnotation(this);
}

void MapAnnotation::setCoordinate(const Coordinate &coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    // A move goes through annotationMoved; a text change below only repaints.
    if (m_map)
        m_map->annotationMoved(this);
    Q_EMIT coordinateChanged();
}

void MapAnnotation::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    if (m_map)
        m_map->update();
    Q_EMIT textChanged();
}

void MapAnnotation::setSubtitle(const QString &subtitle)
{
    if (subtitle == m_subtitle)
        return;
    m_subtitle = subtitle;
    if (m_map)
        m_map->update();
    Q_EMIT textChanged();
}
