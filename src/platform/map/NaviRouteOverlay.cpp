/*
 * Paints the route line and the car marker over a MapView. attach reparents the overlay into the
 * map, sizes it to the map and filters the map's events so each resize keeps it covering the map.
 * Detaching hides it and moves it back under home. The setters only store data and schedule a
 * repaint; paintEvent converts every coordinate through the map at paint time, so the drawing
 * follows pans and zooms.
 */
#include "map/NaviRouteOverlay.h"

#include "map/MapView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

NaviRouteOverlay::NaviRouteOverlay(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void NaviRouteOverlay::attach(MapView *map, QWidget *home)
{
    // Stops the previous map's resizes from reaching this overlay; skipped when that map is
    // already gone, since m_map is a QPointer.
    if (m_map)
        m_map->removeEventFilter(this);
    m_map = map;
    m_watched = map;
    if (!map) {
        hide();
        setParent(home);
        return;
    }
    setParent(map);
    setGeometry(map->rect());
    map->installEventFilter(this);
    show();
    // Kept above the map's other children so the line is not hidden behind them.
    raise();
}

void NaviRouteOverlay::setRoute(const QList<Coordinate> &points)
{
    m_points = points;
    update();
}

void NaviRouteOverlay::setCarLocation(const Coordinate &location)
{
    m_car = location;
    m_hasCar = true;
    update();
}

bool NaviRouteOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as a plain object: the map may be half torn down when its last events arrive.
    if (event->type() == QEvent::Resize && watched == m_watched && m_map)
        setGeometry(m_map->rect());
    return QWidget::eventFilter(watched, event);
}

void NaviRouteOverlay::paintEvent(QPaintEvent *)
{
    if (!m_map)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A line needs at least two points; with one or none only the car is drawn.
    if (m_points.size() > 1) {
        QPainterPath path;
        path.moveTo(m_map->convertCoordinateToPoint(m_points.first()));
        for (qsizetype i = 1; i < m_points.size(); ++i)
            path.lineTo(m_map->convertCoordinateToPoint(m_points[i]));
        p.setBrush(Qt::NoBrush);
        // A wide dark stroke with a narrower light one drawn over it gives the line a 1.5-pixel
        // outline on each side.
        p.setPen(QPen(QColor(0x0B, 0x5E, 0xB8), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(QColor(0x2E, 0x9B, 0xFF), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    // Stays false until the first setCarLocation and nothing here resets it, so the car keeps
    // showing once it has appeared.
    if (m_hasCar) {
        const QPointF c = m_map->convertCoordinateToPoint(m_car);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(QColor(0x2E, 0x9B, 0xFF));
        p.drawEllipse(c, 9, 9);
    }
}
