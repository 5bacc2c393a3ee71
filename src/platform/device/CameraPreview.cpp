/*
 * A black view that paints the last frame it was given. setFrame stores the image and schedules a
 * repaint.
 */
#include "device/CameraPreview.h"

#include <QPainter>

CameraPreview::CameraPreview(QWidget *parent)
    : View(parent)
{
    setBackgroundColor(Qt::black);
}

void CameraPreview::setFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void CameraPreview::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame is scaled to cover the view. A 640×480 frame in a 300×300 view becomes 400×300,
    // centred, with 50 pixels clipped from each side.
    QRect target(QPoint(), m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(rect().center());
    painter.drawImage(target, m_frame);
}
