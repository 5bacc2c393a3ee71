#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>

class MapAnnotation;
class MapView;

// How one annotation looks: an image (or the standard red pin when it has none) with an optional
// text label on top. A plain object, not a widget, so thousands of them paint cheaply; the map draws
// and hit-tests them. Views are owned by the map and reused through their reuse identifier.
class MapAnnotationView {
public:
    explicit MapAnnotationView(MapAnnotation *annotation = nullptr, const QString &reuseIdentifier = {});
    virtual ~MapAnnotationView();
    MapAnnotationView(const MapAnnotationView &) = delete;
    MapAnnotationView &operator=(const MapAnnotationView &) = delete;

    // Called when the map hands the view out again through dequeueReusableAnnotationView().
    virtual void prepareForReuse();

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    MapAnnotation *annotation() const { return m_annotation; }
    void setAnnotation(MapAnnotation *annotation) { m_annotation = annotation; }
    MapView *mapView() const { return m_map; }

    // The image, drawn at its logical size (device pixel ratio taken into account) unless a size is set.
    void setImage(const QPixmap &image);
    QPixmap image() const { return m_image; }
    // An image by name (Images::named); the map keeps one scaled copy per name.
    void setImageName(const QString &name);
    QString imageName() const { return m_imageName; }
    // Without an image the view is the standard pin, in this colour.
    bool isStandardPin() const { return m_image.isNull() && m_imageName.isEmpty(); }
    void setPinColor(const QColor &color);
    QColor pinColor() const { return m_pinColor; }

    QSizeF size() const;
    // Overrides the image's own size; an empty size goes back to it.
    void setSize(const QSizeF &size);

    // The view's centre sits this far from the annotation's point (negative y: above it).
    // The standard pin already stands with its tip on the point.
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);

    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool on);
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool on) { m_draggable = on; }
    // A disabled view ignores clicks: they reach the map below it.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool isSelected() const { return m_selected; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // A text label inside the view (e.g. a cluster's count); shown while its text is not empty.
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text);
    // In the view's own coordinates; empty: the whole view.
    QRectF labelFrame() const { return m_labelFrame; }
    void setLabelFrame(const QRectF &frame);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);
    QColor labelTextColor() const { return m_labelTextColor; }
    void setLabelTextColor(const QColor &color);
    QColor labelBackgroundColor() const { return m_labelBackground; }
    void setLabelBackgroundColor(const QColor &color);
    qreal labelCornerRadius() const { return m_labelCornerRadius; }
    void setLabelCornerRadius(qreal radius);
    Qt::Alignment labelAlignment() const { return m_labelAlignment; }
    void setLabelAlignment(Qt::Alignment alignment);

    static constexpr QSizeF kStandardPinSize { 22.0, 34.0 };

private:
    friend class MapView;
    void imageChanged();
    void labelChanged();
    void changed();

    MapAnnotation *m_annotation = nullptr;
    MapView *m_map = nullptr;
    QString m_reuseIdentifier;
    QPixmap m_image;
    QString m_imageName;
    QSizeF m_imageSize;
    QSizeF m_size;
    QColor m_pinColor { 0xE5, 0x39, 0x35 };
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    bool m_draggable = false;
    bool m_enabled = true;
    bool m_hidden = false;
    bool m_selected = false;
    int m_tag = 0;

    QString m_labelText;
    QRectF m_labelFrame;
    QFont m_labelFont;
    QColor m_labelTextColor = Qt::white;
    QColor m_labelBackground = Qt::transparent;
    qreal m_labelCornerRadius = 0;
    Qt::Alignment m_labelAlignment = Qt::AlignCenter;

    // Filled by the map for the device pixel ratio it last painted at.
    qreal m_imageDpr = 0;
    QPixmap m_drawnImage;
    qreal m_labelDpr = 0;
    QPixmap m_drawnLabel;
};
