/*
 * Widget that shows a named image or a pixmap, placed by content mode inside an optional rounded
 * clip. The public setters bump m_loadTicket so a pending ImageLoader load for this view is
 * superseded, while showNamed() and showImage(), which the loader calls, only change what is
 * shown. The natural size drives both sizeHint() and imageRect(), and a tap is reported only once
 * interaction is switched on.
 */
#include "ui/ImageView.h"

#include "ui/Images.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ImageView::ImageView(QWidget *parent)
    : View(parent)
{
    // Starts transparent to the mouse, matching m_interactive's false default.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

ImageView::ImageView(const QString &imageName, QWidget *parent)
    : ImageView(parent)
{
    setImageNamed(imageName);
    // Takes the image's natural size straight away.
    resize(sizeHint());
}

void ImageView::setImageNamed(const QString &name)
{
    ++m_loadTicket;
    showNamed(name);
}

void ImageView::setImage(const QPixmap &image)
{
    ++m_loadTicket;
    showImage(image);
}

void ImageView::showNamed(const QString &name)
{
    m_name = name;
    // No pixmap is made for a vector image here; only its natural size is read, and painting draws
    // it at the size it lands at.
    if (Images::isVector(name)) {
        m_image = QPixmap();
        m_natural = Images::naturalSize(name);
    } else {
        m_image = name.isEmpty() ? QPixmap() : Images::named(name);
        // Logical size: a 200×200 pixmap at ratio 2 counts as 100×100; an empty or unknown name
        // gives an empty size.
        m_natural = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    }
    // The size hint follows the natural size, so layouts are told it may have changed.
    updateGeometry();
    update();
}

void ImageView::showImage(const QPixmap &image)
{
    m_name.clear();
    m_image = image;
    m_natural = image.isNull() ? QSizeF() : QSizeF(image.size()) / image.devicePixelRatio();
    updateGeometry();
    update();
}

QPixmap ImageView::image() const
{
    // Fills the mutable m_image on demand, so a vector image is drawn at natural size only when
    // asked for.
    if (m_image.isNull() && !m_name.isEmpty())
        m_image = Images::named(m_name);
    return m_image;
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setCornerRadius(int radius)
{
    m_radius = qMax(0, radius);
    update();
}

void ImageView::setUserInteractionEnabled(bool enabled)
{
    m_interactive = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QSize ImageView::sizeHint() const
{
    return m_natural.toSize();
}

QRectF ImageView::imageRect() const
{
    const QSizeF natural = m_natural;
    const QRectF bounds(rect());
    if (natural.isEmpty() || bounds.isEmpty())
        return {};
    QSizeF size = natural;
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::ScaleAspectFit:
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
        break;
    case ContentMode::ScaleAspectFill:
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ContentMode::Center:
        break;
    }
    // Centred in the view; in Center mode the natural size is kept and any overflow is cut off at
    // the view's edge. Example: 200×100 in a 100×100 view with ScaleAspectFit lands at 100×50, 25
    // from the top.
    return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.setClipPath(clip);
    }
    if (backgroundColor().alpha() > 0)
        p.fillRect(rect(), backgroundColor());
    Q_UNUSED(event);
    const QRectF target = imageRect();
    if (target.isEmpty())
        return;
    // Vector images are drawn afresh at the size they land at, so they stay sharp.
    QPixmap drawn;
    if (!m_name.isEmpty() && Images::isVector(m_name))
        drawn = Images::named(m_name, target.size().toSize(), devicePixelRatioF());
    if (drawn.isNull())
        drawn = image();
    // The source is the whole pixmap in device pixels, scaled into the target rectangle.
    p.drawPixmap(target, drawn, QRectF(QPointF(0, 0), QSizeF(drawn.size())));
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    // A tap needs a left press and a left release inside the view; releasing outside reports
    // nothing.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
