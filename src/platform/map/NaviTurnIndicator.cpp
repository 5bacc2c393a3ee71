/*
 * A tappable tile that draws the manoeuvre ahead. kindFor maps the service's action wording to a
 * Kind, and setKind repaints only on a change. paintEvent fills a rounded background, draws the
 * arrow's shaft on a 100 × 100 grid scaled to the widget, then places a triangular head at the
 * shaft's tip, rotated to its heading. A left press darkens the tile, and a left release inside it
 * emits tapped.
 */
#include "map/NaviTurnIndicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

NaviTurnIndicator::NaviTurnIndicator(QWidget *parent)
    : View(parent)
{
    setCursor(Qt::PointingHandCursor);
}

NaviTurnIndicator::Kind NaviTurnIndicator::kindFor(const QString &action, bool lastStep)
{
    // The order matters. "左转调头" also contains "左" and must not become Left. "向左前方行驶" contains "左"
    // too, so slight turns are tested before plain ones.
    if (action.contains(QStringLiteral("调头")) || action.contains(QStringLiteral("掉头")))
        return Kind::UTurn;
    if (action.contains(QStringLiteral("左前方")))
        return Kind::SlightLeft;
    if (action.contains(QStringLiteral("右前方")))
        return Kind::SlightRight;
    if (action.contains(QStringLiteral("左")))
        return Kind::Left;
    if (action.contains(QStringLiteral("右")))
        return Kind::Right;
    // An empty action before the last step, and any wording not matched above, both draw a
    // straight arrow.
    if (action.isEmpty() && lastStep)
        return Kind::Arrive;
    return Kind::Straight;
}

void NaviTurnIndicator::setKind(Kind kind)
{
    // Same kind: no repaint.
    if (kind == m_kind)
        return;
    m_kind = kind;
    update();
}

void NaviTurnIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the antialiased edge of the rounded rect is not clipped.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(m_pressed ? QColor(0x1A, 0x22, 0x2E) : QColor(0x3A, 0x47, 0x5A));
    p.drawRoundedRect(r, 8, 8);

    // Drawn on a 100 × 100 grid.
    p.translate(r.topLeft());
    // The scale is independent on each axis, so a tile that is not square stretches the arrow.
    p.scale(r.width() / 100.0, r.height() / 100.0);
    QPen pen(Qt::white, 10, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    QPointF tip;
    double heading = 0; // degrees, 0 = up, clockwise
    switch (m_kind) {
    case Kind::Straight:
        path.moveTo(50, 88);
        path.lineTo(50, 30);
        tip = { 50, 16 };
        heading = 0;
        break;
    case Kind::Left:
        path.moveTo(62, 88);
        path.lineTo(62, 45);
        path.lineTo(36, 45);
        tip = { 20, 45 };
        heading = -90;
        break;
    case Kind::Right:
        path.moveTo(38, 88);
        path.lineTo(38, 45);
        path.lineTo(64, 45);
        tip = { 80, 45 };
        heading = 90;
        break;
    case Kind::SlightLeft:
        path.moveTo(58, 88);
        path.lineTo(58, 55);
        path.lineTo(38, 35);
        tip = { 28, 25 };
        heading = -45;
        break;
    case Kind::SlightRight:
        path.moveTo(42, 88);
        path.lineTo(42, 55);
        path.lineTo(62, 35);
        tip = { 72, 25 };
        heading = 45;
        break;
    case Kind::UTurn:
        path.moveTo(64, 88);
        path.lineTo(64, 40);
        // The arc runs from 0° to 180° on a circle centred at (50,40) with radius 14. It starts at
        // the shaft's top (64,40), sweeps over the top to (36,40), and then the path runs down;
        // the head at (36,76) points down, hence heading 180.
        path.arcTo(QRectF(36, 26, 28, 28), 0, 180);
        path.lineTo(36, 62);
        tip = { 36, 76 };
        heading = 180;
        break;
    case Kind::Arrive:
        p.drawLine(QPointF(34, 88), QPointF(34, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({ QPointF(39, 16), QPointF(76, 29), QPointF(39, 42) }));
        // Arrival draws its own pole and flag and has no arrowhead, so it leaves before the shared
        // head drawing.
        return;
    }
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.translate(tip);
    p.rotate(heading);
    // The apex is at (0,-4) and the base 16 units behind it. After rotation the apex points along
    // the heading. For Left, rotating by -90 puts the apex at tip x 20 − 4 = 16 and the base at x
    // 36, exactly where the shaft ends.
    p.drawPolygon(QPolygonF({ QPointF(0, -4), QPointF(14, 16), QPointF(-14, 16) }));
}

void NaviTurnIndicator::mousePressEvent(QMouseEvent *event)
{
    // Only the left button presses the tile; other buttons leave it unchanged.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

void NaviTurnIndicator::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    update();
    // Releasing outside the tile still clears the pressed look but emits nothing, so a drag-off
    // cancels the tap.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
