#pragma once

#include "foundation/Scheduler.h"
#include "map/Coordinate.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class MapAnnotation;
class MapAnnotationView;
class MapTileLayer;
class MapUserLocation;
class MapViewDelegate;

// A slippy map: Web-Mercator, fractional zoom, pan by dragging, zoom by wheel, annotations drawn as
// lightweight views, the user's location, and an optional XYZ tile layer over a plain gridded ground.
class MapView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 3.0;
    static constexpr double kMaxZoom = 19.0;
    static constexpr int kMoveMs = 300;
    static constexpr int kWheelMs = 200;
    // Callouts keep this far inside the map; the arrow under a callout is this tall.
    static constexpr qreal kCalloutMargin = 8;
    static constexpr qreal kCalloutArrow = 8;

    explicit MapView(QWidget *parent = nullptr);
    ~MapView() override;

    // Not owned; nullptr allowed. A delegate that is also a QObject is dropped once it is destroyed.
    void setDelegate(MapViewDelegate *delegate);
    MapViewDelegate *delegate() const;

    // ---- region
    double zoomLevel() const { return m_zoom; }
    Coordinate centerCoordinate() const;
    void setZoomLevel(double zoom, bool animated);
    void setCenterCoordinate(const Coordinate &center, bool animated);
    void setCenter(const Coordinate &center, double zoom, bool animated);
    QPointF convertCoordinateToPoint(const Coordinate &coordinate) const;
    Coordinate convertPointToCoordinate(const QPointF &point) const;
    // Between regionWillChange and regionDidChange.
    bool isRegionChanging() const { return m_changing; }

    void setScrollEnabled(bool on) { m_scrollEnabled = on; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setZoomEnabled(bool on) { m_zoomEnabled = on; }
    bool isZoomEnabled() const { return m_zoomEnabled; }

    // ---- annotations (see MapAnnotation for who deletes them)
    void addAnnotation(MapAnnotation *annotation);
    void addAnnotations(const QList<MapAnnotation *> &annotations);
    // The user's location annotation is never removed.
    void removeAnnotation(MapAnnotation *annotation);
    void removeAnnotations(const QList<MapAnnotation *> &annotations);
    void removeAllAnnotations();
    // In the order added; without the user's location.
    QList<MapAnnotation *> annotations() const;
    // The view showing an annotation; nullptr while it has none (e.g. far off screen).
    MapAnnotationView *viewForAnnotation(MapAnnotation *annotation) const;
    // A view given back by a removed or far-away annotation, or nullptr. Return it from
    // MapViewDelegate::viewForAnnotation (the map owns it again then).
    MapAnnotationView *dequeueReusableAnnotationView(const QString &identifier);
    // The view's rectangle in this widget, or an empty rectangle.
    QRectF frameForAnnotationView(const MapAnnotationView *view) const;
    // The callout bubble of a selected view in this widget (without its arrow), or an empty rectangle.
    QRectF calloutRect(const MapAnnotationView *view) const;

    // ---- selection (one at a time)
    void selectAnnotation(MapAnnotation *annotation, bool animated);
    void deselectAnnotation(MapAnnotation *annotation, bool animated);
    QList<MapAnnotation *> selectedAnnotations() const;

    // ---- the user's location
    void setShowsUserLocation(bool on);
    bool showsUserLocation() const { return m_showsUserLocation; }
    MapUserLocation *userLocation() const { return m_userLocation; }
    bool isUserLocationVisible() const;
    // A fix from the location layer; the delegate hears of it while the location is shown.
    void setUserLocation(const Coordinate &location);
    void simulateLocationUpdate(const Coordinate &location);
    void simulateLocationFailure(const QString &error);

    // ---- layers and ornaments
    void setShowTraffic(bool on);
    bool showsTraffic() const { return m_showTraffic; }
    void setShowsScale(bool on) { m_showsScale = on; }
    bool showsScale() const { return m_showsScale; }
    void setShowsCompass(bool on) { m_showsCompass = on; }
    bool showsCompass() const { return m_showsCompass; }
    void setRotateEnabled(bool on) { m_rotateEnabled = on; }
    bool isRotateEnabled() const { return m_rotateEnabled; }
    // Defaults to MapServiceConfig::tileUrlTemplate(); empty: no tiles and no network use.
    void setTileUrlTemplate(const QString &urlTemplate);
    QString tileUrlTemplate() const;

    // Paints the whole map; paintEvent uses it.
    void paintMap(QPainter &painter);

    static const QColor kGroundColor;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class MapAnnotation;
    struct Item {
        MapAnnotation *annotation = nullptr;
        QPointF world;
        MapAnnotationView *view = nullptr;
        // Where it sits in m_items.
        size_t index = 0;
        // Had no parent when added: the map deletes it once removed.
        bool adopted = false;
    };
    enum class Motion { None, Programmatic, Wheel };

    QPointF pointForWorld(const QPointF &world) const;
    QPointF worldForPoint(const QPointF &point) const;
    QRectF frameAt(const MapAnnotationView *view, const QPointF &point) const;
    Item *itemFor(const MapAnnotation *annotation);
    const Item *itemFor(const MapAnnotation *annotation) const;

    void apply(const QPointF &centerWorld, double zoom);
    void moveTo(const QPointF &centerWorld, double zoom, bool animated);
    void stopMotion();
    void finishMotion();
    void beginRegionChange(bool animated);
    void endRegionChange();

    QRectF viewArea() const;
    void ensureViews();
    void attachView(MapAnnotation *annotation);
    void releaseView(Item &item);
    void recycleFarViews();
    void watch(MapAnnotation *annotation);
    void unwatch(MapAnnotation *annotation);
    void dropItem(Item *item);
    void annotationMoved(MapAnnotation *annotation);
    void forgetAnnotation(QObject *annotation);
    void scheduleCleanup(MapAnnotation *annotation);
    static bool orphaned(const MapAnnotation *annotation);
    void updateUserLocationItem();

    const QPixmap &imageFor(MapAnnotationView *view, qreal dpr);
    const QPixmap &labelFor(MapAnnotationView *view, qreal dpr);
    void drawView(QPainter &p, MapAnnotationView *view, const QPointF &point, const QRectF &area, qreal dpr);
    void drawGrid(QPainter &p) const;
    void drawCallout(QPainter &p, const MapAnnotationView *view) const;
    MapAnnotationView *viewAt(const QPointF &point);
    void handleTap(const QPointF &point);
    MapAnnotationView *selectedView() const;

    MapViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    QPointF m_center { 0.5, 0.5 };
    double m_zoom = 10.0;
    bool m_changing = false;
    bool m_changeAnimated = false;
    Motion m_motion = Motion::None;
    Scheduler::TimerId m_animation = 0;
    double m_wheelTarget = 0;
    bool m_scrollEnabled = true;
    bool m_zoomEnabled = true;

    bool m_pressed = false;
    bool m_moved = false;
    bool m_panning = false;
    QPointF m_pressPos;
    QPointF m_lastPos;

    // In the order added; a removed item leaves a hole until the holes outnumber the items.
    std::vector<std::unique_ptr<Item>> m_items;
    size_t m_holes = 0;
    QHash<const QObject *, Item *> m_itemFor;
    QHash<QString, std::vector<MapAnnotationView *>> m_pool;
    QList<QPointer<MapAnnotation>> m_removed;
    bool m_cleanupPosted = false;
    bool m_viewsDirty = true;
    QPointer<MapAnnotation> m_selected;

    MapUserLocation *m_userLocation = nullptr;
    Item m_userItem;
    std::unique_ptr<MapAnnotationView> m_userDot;
    bool m_showsUserLocation = false;

    bool m_showTraffic = false;
    bool m_showsScale = false;
    bool m_showsCompass = false;
    bool m_rotateEnabled = false;
    MapTileLayer *m_tiles = nullptr;
    QString m_tileTemplate;

    struct NamedImage {
        QSizeF size;
        QRgb color;
        QPixmap pixmap;
    };
    qreal m_cacheDpr = 0;
    // By image name (the standard pin: the empty name), then size and pin colour.
    QHash<QString, std::vector<NamedImage>> m_namedImages;
    struct LabelStyle {
        QSizeF size;
        QFont font;
        QRgb color;
        QRgb background;
        qreal cornerRadius;
        int alignment;
        bool operator==(const LabelStyle &) const = default;
    };
    // By text, then how it is drawn.
    QHash<QString, std::vector<std::pair<LabelStyle, QPixmap>>> m_labels;
};
