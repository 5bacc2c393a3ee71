#include "map/MapAnnotation.h"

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

void MapAnnotation::setCoordinate(const Coordinate &coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    Q_EMIT coordinateChanged();
}

void MapAnnotation::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT textChanged();
}

void MapAnnotation::setSubtitle(const QString &subtitle)
{
    if (subtitle == m_subtitle)
        return;
    m_subtitle = subtitle;
    Q_EMIT textChanged();
}
