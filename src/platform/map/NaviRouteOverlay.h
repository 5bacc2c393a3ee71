#pragma once

#include "map/Coordinate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class MapView;

// The route line and the car drawn over a map. It sits inside the map view as a see-through child, so it
// repaints with every move of the map and lets touches through to it.
class NaviRouteOverlay : public QWidget {
    Q_OBJECT
public:
    explicit NaviRouteOverlay(QWidget *parent = nullptr);

    // Lays itself over the map; nullptr takes it off again (back under home, hidden).
    void attach(MapView *map, QWidget *home);
    MapView *map() const { return m_map; }

    void setRoute(const QList<Coordinate> &points);
    QList<Coordinate> route() const { return m_points; }
    void setCarLocation(const Coordinate &location);
    Coordinate carLocation() const { return m_car; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MapView> m_map;
    const QObject *m_watched = nullptr;
    QList<Coordinate> m_points;
    Coordinate m_car;
    bool m_hasCar = false;
};
