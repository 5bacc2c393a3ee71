/*
 * A widget whose frame setters change one coordinate and keep the rest, which removes subviews by
 * deleting them, and which fills itself with a background colour.
 */
#include "ui/View.h"

#include <QPainter>

View::View(QWidget *parent)
    : QWidget(parent)
{
}

View::View(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
}

void View::setOriginX(int x)
{
    move(x, geometry().y());
}

void View::setOriginY(int y)
{
    move(geometry().x(), y);
}

void View::setWidth(int w)
{
    resize(w, height());
}

void View::setHeight(int h)
{
    resize(width(), h);
}

void View::removeAllSubviews()
{
    // The list is taken before any deletion, so the loop does not walk a child list that shrinks
    // under it.
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
}

void View::removeSubview(QWidget *view)
{
    if (view && view->parentWidget() == this)
        delete view;
}

void View::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void View::paintEvent(QPaintEvent *)
{
    // The default transparent colour paints nothing.
    if (m_background.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_background);
}
