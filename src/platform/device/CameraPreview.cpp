#include "device/CameraPreview.h"

#include <QPainter>

CameraPreview::CameraPreview(QWidget *parent)
    : View(parent)
{
    setBackgroundColor(Qt::black);
}

void CameraPreview::setFrame(const QVideoFrame &frame)
{
    m_frame = frame;
    update();
}

void CameraPreview::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    if (!m_frame.isValid())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    QVideoFrame::PaintOptions options;
    options.aspectRatioMode = Qt::KeepAspectRatioByExpanding;
    options.backgroundColor = Qt::transparent;
    m_frame.paint(&painter, rect(), options);
}
