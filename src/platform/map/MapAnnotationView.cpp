/*
 * Holds the look of one annotation on the map: an image or a named image, a pin colour, a size and
 * offset, callout and hidden flags, and label settings. Each setter stores its value and then
 * invalidates through a chain. imageChanged drops the drawn image and calls labelChanged, which
 * drops the drawn label and calls changed. changed repaints the map when the view is on one. An
 * image change therefore redraws the label too.
 */
#include "map/MapAnnotationView.h"

#include "map/MapView.h"
#include "ui/Font.h"
#include "ui/Images.h"

#include <QHash>

namespace {
QSizeF naturalSize(const QString &name)
{
    // Sizes are cached by name for the whole process, misses included: a name with no image stays
    // at an empty size.
    static QHash<QString, QSizeF> sizes;
    auto it = sizes.constFind(name);
    if (it != sizes.cend())
        return *it;
    const QPixmap pm = Images::named(name);
    // Device-independent size, so a high-density image measures the same as a normal one.
    const QSizeF size = pm.isNull() ? QSizeF() : pm.deviceIndependentSize();
    sizes.insert(name, size);
    return size;
}
} // namespace

MapAnnotationView::MapAnnotationView(MapAnnotation *annotation, const QString &reuseIdentifier)
    : m_annotation(annotation)
    , m_reuseIdentifier(reuseIdentifier)
    , m_labelFont(Font::system(12))
{
}

MapAnnotationView::~MapAnnotationView() = default;

void MapAnnotationView::prepareForReuse()
{
}

void MapAnnotationView::setImage(const QPixmap &image)
{
    m_image = image;
    m_imageName.clear();
    m_imageSize = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    imageChanged();
}

void MapAnnotationView::setImageName(const QString &name)
{
    // Returns early only when the name is the same and no pixmap was set through setImage;
    // otherwise the pixmap is dropped for the name.
    if (name == m_imageName && m_image.isNull())
        return;
    m_image = QPixmap();
    m_imageName = name;
    // An empty name gives an empty size.
    m_imageSize = name.isEmpty() ? QSizeF() : naturalSize(name);
    imageChanged();
}

void MapAnnotationView::setPinColor(const QColor &color)
{
    m_pinColor = color;
    imageChanged();
}

QSizeF MapAnnotationView::size() const
{
    // An explicit size wins, then the standard pin size, then the image's own size.
    if (!m_size.isEmpty())
        return m_size;
    if (isStandardPin())
        return kStandardPinSize;
    return m_imageSize;
}

void MapAnnotationView::setSize(const QSizeF &size)
{
    m_size = size;
    imageChanged();
}

void MapAnnotationView::setCenterOffset(const QPointF &offset)
{
    m_centerOffset = offset;
    changed();
}

void MapAnnotationView::setCanShowCallout(bool on)
{
    m_canShowCallout = on;
    changed();
}

void MapAnnotationView::setHidden(bool hidden)
{
    m_hidden = hidden;
    changed();
}

void MapAnnotationView::setLabelText(const QString &text)
{
    // Only the label text is compared; the other setters invalidate even for an unchanged value.
    if (text == m_labelText)
        return;
    m_labelText = text;
    labelChanged();
}

void MapAnnotationView::setLabelFrame(const QRectF &frame)
{
    m_labelFrame = frame;
    labelChanged();
}

void MapAnnotationView::setLabelFont(const QFont &font)
{
    m_labelFont = font;
    labelChanged();
}

void MapAnnotationView::setLabelTextColor(const QColor &color)
{
    m_labelTextColor = color;
    labelChanged();
}

void MapAnnotationView::setLabelBackgroundColor(const QColor &color)
{
    m_labelBackground = color;
    labelChanged();
}

void MapAnnotationView::setLabelCornerRadius(qreal radius)
{
    m_labelCornerRadius = radius;
    labelChanged();
}

void MapAnnotationView::setLabelAlignment(Qt::Alignment alignment)
{
    m_labelAlignment = alignment;
    labelChanged();
}

void MapAnnotationView::imageChanged()
{
    // A zero ratio and a null pixmap mark the drawn image as stale.
    m_imageDpr = 0;
    m_drawnImage = QPixmap();
    labelChanged();
}

void MapAnnotationView::labelChanged()
{
    m_labelDpr = 0;
    m_drawnLabel = QPixmap();
    changed();
}

void MapAnnotationView::changed()
{
    if (m_map)
        m_map->update();
}
