/*
 * Draws a half-point line along the bottom of an otherwise clear view, grey by default.
 * setLineColorWithColor repaints the view, while setLineColor only stores the colour.
 */
#include "app/KSingleLineView.h"

#include "app/PmColor.h"

#include <QPaintEvent>
#include <QPainter>

KSingleLineView::KSingleLineView(QWidget *parent)
    : View(parent)
{
    setUp();
}

KSingleLineView::KSingleLineView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    setUp();
}

void KSingleLineView::setUp()
{
    setBackgroundColor(PmColor::clearColor());
    m_lineColor = PmColor::colorWithHexString(QStringLiteral("#dcdcdc"));
}

void KSingleLineView::setLineColorWithColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void KSingleLineView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_lineColor);
    pen.setWidthF(0.5);
    p.setPen(pen);
    // A pen 0.5 wide, centred 0.25 above the bottom, covers exactly the lower half of the last
    // pixel row.
    const qreal y = height() - 0.25;
    p.drawLine(QPointF(0, y), QPointF(event->rect().width(), y));
}
