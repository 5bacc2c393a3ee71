/*
 * A widget that pans and zooms a Web Mercator map and draws annotation views on it. Each added
 * annotation gets an Item holding its projected world point in 0..1 units; Items live in m_items,
 * with null holes left by removal, and are found through m_itemFor. Views are attached lazily:
 * only annotations within viewArea() get one, from the delegate, the reuse pool or a new standard
 * pin, and views far away are handed back when a region change ends. Every camera change goes
 * through apply(), which normalises the centre, attaches missing views and repaints, and
 * beginRegionChange/endRegionChange bracket each move so the delegate hears one will/did pair.
 * Painting keeps drawn images and labels per device pixel ratio.
 */
#include "map/MapView.h"

#include "map/MapAnnotation.h"
#include "map/MapAnnotationView.h"
#include "map/MapServiceConfig.h"
#include "map/MapTileLayer.h"
#include "map/MapUserLocation.h"
#include "map/MapViewDelegate.h"
#include "map/WebMercator.h"
#include "ui/Animations.h"
#include "ui/Font.h"
#include "ui/Images.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

const QColor MapView::kGroundColor(0xE8, 0xE4, 0xDA);

namespace {
const QColor kGridColor(0xDA, 0xD5, 0xC8);
const QString kPinIdentifier = QStringLiteral("MapStandardPin");
// Pins whose point lies just outside still reach into the view.
constexpr qreal kDrawMargin = 48;
// Distinct label texts kept drawn.
constexpr qsizetype kMaxLabels = 1024;

double clampZoom(double zoom)
{
    return std::clamp(zoom, MapView::kMinZoom, MapView::kMaxZoom);
}

qreal snap(qreal v, qreal dpr)
{
    // Rounds to the device pixel grid so cached pixmaps are blitted without resampling: at dpr 2,
    // 10.3 becomes 10.5.
    return std::round(v * dpr) / dpr;
}

// The pin is a circle of radius w/2 − 1 touching the top, joined to a triangle whose tip is at the
// bottom centre, with a white dot in the head. For the 22×34 standard size, r is 10, the head
// centre is at (11, 11) and the tip at (11, 33).
QPixmap renderPin(const QColor &color, const QSizeF &size, qreal dpr)
{
    QPixmap pm((size * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = w / 2 - 1;
    QPainterPath head;
    head.addEllipse(QPointF(w / 2, r + 1), r, r);
    QPainterPath tail;
    tail.moveTo(w / 2 - r * 0.62, r + 1 + r * 0.78);
    tail.lineTo(w / 2, h - 1);
    tail.lineTo(w / 2 + r * 0.62, r + 1 + r * 0.78);
    tail.closeSubpath();
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(head.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(w / 2, r + 1), r * 0.36, r * 0.36);
    return pm;
}

QPixmap renderUserDot()
{
    // The dot is drawn once at dpr 3 for any screen: a 22-point square holding a faint shadow, a
    // white disc of radius 10 and a blue centre of radius 7.
    constexpr qreal dpr = 3;
    constexpr qreal side = 22;
    QPixmap pm(int(side * dpr), int(side * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(side / 2, side / 2 + 0.5), 10.5, 10.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(side / 2, side / 2), 10, 10);
    p.setBrush(QColor(0x1E, 0x88, 0xE5));
    p.drawEllipse(QPointF(side / 2, side / 2), 7, 7);
    return pm;
}

QPixmap rescaled(const QPixmap &source, const QSizeF &size, qreal dpr)
{
    QPixmap pm((size * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches the source to the exact size, ignoring its aspect ratio.
    p.drawPixmap(QRectF(QPointF(0, 0), size), source, QRectF(source.rect()));
    return pm;
}
} // namespace

MapView::MapView(QWidget *parent)
    : QWidget(parent)
    , m_center(WebMercator::project({ 39.9087, 116.3975 }))
{
    // paintMap fills the whole rect with the ground colour first, so Qt need not erase the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_userLocation = new MapUserLocation(this);
    // The user location's Item lives outside m_items; itemFor() hides it until the location is
    // shown and a fix is known.
    m_userItem.annotation = m_userLocation;
    connect(m_userLocation, &MapAnnotation::coordinateChanged, this, [this]() { updateUserLocationItem(); });
    connect(m_userLocation, &MapAnnotation::textChanged, this, qOverload<>(&QWidget::update));
    setTileUrlTemplate(MapServiceConfig::tileUrlTemplate());
}

MapView::~MapView()
{
    // Adopted annotations go with the map; none of them may call back in here.
    for (auto &item : m_items) {
        if (!item)
            continue;
        unwatch(item->annotation);
        delete item->view;
        item->view = nullptr;
        // Only annotations the map adopted and that are still orphaned are deleted; anything given
        // a parent or added to another map since is left alone.
        if (item->adopted && orphaned(item->annotation))
            delete item->annotation;
    }
    // The queued cleanup posted with this map as context does not run once the map is gone, so
    // pending removals are handled here.
    for (const QPointer<MapAnnotation> &a : std::exchange(m_removed, {})) {
        if (a && orphaned(a.data()))
            delete a.data();
    }
    // The user dot is owned by m_userDot; only a delegate-made user view is deleted here.
    if (m_userItem.view != m_userDot.get())
        delete m_userItem.view;
    for (auto &views : m_pool) {
        for (MapAnnotationView *v : views)
            delete v;
    }
}

void MapView::setDelegate(MapViewDelegate *delegate)
{
    m_delegate = delegate;
    // A delegate that is also a QObject is tracked by QPointer, so delegate() returns null once it
    // has been destroyed; a plain delegate has no such check.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = !m_delegateObject.isNull();
}

MapViewDelegate *MapView::delegate() const
{
    if (m_delegateIsObject && m_delegateObject.isNull())
        return nullptr;
    return m_delegate;
}

// ---- region

Coordinate MapView::centerCoordinate() const
{
    return WebMercator::unproject(m_center);
}

void MapView::setZoomLevel(double zoom, bool animated)
{
    moveTo(m_center, zoom, animated);
}

void MapView::setCenterCoordinate(const Coordinate &center, bool animated)
{
    moveTo(WebMercator::project(center), m_zoom, animated);
}

void MapView::setCenter(const Coordinate &center, double zoom, bool animated)
{
    moveTo(WebMercator::project(center), zoom, animated);
}

QPointF MapView::pointForWorld(const QPointF &world) const
{
    const double size = WebMercator::worldSize(m_zoom);
    double dx = world.x() - m_center.x();
    // Takes the nearer copy of the point across the date line: with the centre at x 0.9 and a
    // point at 0.05, dx is −0.85, becomes 0.15, and the point is drawn 0.15 world widths right of
    // centre.
    if (dx > 0.5)
        dx -= 1.0;
    else if (dx < -0.5)
        dx += 1.0;
    return { width() / 2.0 + dx * size, height() / 2.0 + (world.y() - m_center.y()) * size };
}

QPointF MapView::worldForPoint(const QPointF &point) const
{
    const double size = WebMercator::worldSize(m_zoom);
    // The inverse of pointForWorld without wrapping, so x can fall outside 0..1.
    return { m_center.x() + (point.x() - width() / 2.0) / size, m_center.y() + (point.y() - height() / 2.0) / size };
}

QPointF MapView::convertCoordinateToPoint(const Coordinate &coordinate) const
{
    return pointForWorld(WebMercator::project(coordinate));
}

Coordinate MapView::convertPointToCoordinate(const QPointF &point) const
{
    QPointF world = worldForPoint(point);
    // Wraps x into [0, 1): −0.2 becomes 0.8. y is not wrapped.
    world.setX(world.x() - std::floor(world.x()));
    return WebMercator::unproject(world);
}

void MapView::apply(const QPointF &centerWorld, double zoom)
{
    // The one place the camera changes; each animation frame and each drag step comes through
    // here, which also attaches views for annotations that come into range.
    m_center = WebMercator::normalised(centerWorld);
    m_zoom = zoom;
    ensureViews();
    update();
}

void MapView::moveTo(const QPointF &centerWorld, double zoom, bool animated)
{
    zoom = clampZoom(zoom);
    // A running animation or wheel zoom is ended first, which also closes its region change.
    stopMotion();
    QPointF target = WebMercator::normalised(centerWorld);
    const QPointF from = m_center;
    const double fromZoom = m_zoom;
    // A move to where the map already is returns before beginRegionChange, so the delegate hears
    // nothing.
    if (std::abs(target.x() - from.x()) < 1e-12 && std::abs(target.y() - from.y()) < 1e-12
        && std::abs(zoom - fromZoom) < 1e-9)
        return;
    // The short way round the date line.
    if (target.x() - from.x() > 0.5)
        target.rx() -= 1.0;
    else if (target.x() - from.x() < -0.5)
        target.rx() += 1.0;
    // The target may now lie outside 0..1; apply() normalises each frame. From 0.9 to 0.1 the
    // target becomes 1.1, and a frame halfway, at 1.0, is stored as 0.0.
    beginRegionChange(animated);
    if (!animated) {
        apply(target, zoom);
        endRegionChange();
        return;
    }
    // finishMotion closes the region change when the animation completes; stopMotion closes it if
    // another move cuts in first.
    m_motion = Motion::Programmatic;
    m_animation = Animations::animate(
        this, kMoveMs,
        [this, from, fromZoom, target, zoom](
            qreal t) { apply(from + (target - from) * t, fromZoom + (zoom - fromZoom) * t); },
        [this]() { finishMotion(); }, QEasingCurve::InOutQuad);
}

void MapView::stopMotion()
{
    if (m_motion == Motion::None)
        return;
    Animations::cancel(m_animation);
    m_animation = 0;
    m_motion = Motion::None;
    endRegionChange();
}

void MapView::finishMotion()
{
    m_animation = 0;
    m_motion = Motion::None;
    endRegionChange();
}

void MapView::beginRegionChange(bool animated)
{
    // A change still open is ended first, so the delegate hears will/did in pairs and never two
    // wills in a row.
    if (m_changing)
        endRegionChange();
    m_changing = true;
    m_changeAnimated = animated;
    if (MapViewDelegate *d = delegate())
        d->regionWillChange(this, animated);
}

void MapView::endRegionChange()
{
    if (!m_changing)
        return;
    m_changing = false;
    // Far views are recycled only when a move settles, not on every frame, so panning back and
    // forth keeps them.
    recycleFarViews();
    if (MapViewDelegate *d = delegate())
        d->regionDidChange(this, m_changeAnimated);
}

// ---- annotations

MapView::Item *MapView::itemFor(const MapAnnotation *annotation)
{
    if (!annotation)
        return nullptr;
    // The user location is absent from every itemFor() lookup unless it is shown and has a fix.
    if (annotation == m_userLocation)
        return (m_showsUserLocation && m_userLocation->hasLocation()) ? &m_userItem : nullptr;
    return m_itemFor.value(annotation, nullptr);
}

const MapView::Item *MapView::itemFor(const MapAnnotation *annotation) const
{
    // Shares the lookup; nothing is modified.
    return const_cast<MapView *>(this)->itemFor(annotation);
}

void MapView::addAnnotation(MapAnnotation *annotation)
{
    addAnnotations({ annotation });
}

void MapView::addAnnotations(const QList<MapAnnotation *> &annotations)
{
    // Only the new pins are looked at: a reply's worth of pins costs what it adds.
    const QRectF area = viewArea();
    std::vector<MapAnnotation *> shown;
    for (MapAnnotation *a : annotations) {
        // Null pointers, the user location and annotations already on this map are skipped, so
        // adding one twice does nothing.
        if (!a || a == m_userLocation || m_itemFor.contains(a))
            continue;
        auto item = std::make_unique<Item>();
        item->annotation = a;
        // An annotation with no QObject parent is adopted: after removal the map deletes it if it
        // is still orphaned.
        item->adopted = !a->parent();
        item->world = WebMercator::project(a->coordinate());
        // The Item's slot in m_items, which dropItem clears in place.
        item->index = m_items.size();
        // Only annotations inside viewArea() get a view now; the rest wait for ensureViews() once
        // the map moves to them.
        if (area.contains(pointForWorld(item->world)))
            shown.push_back(a);
        m_itemFor.insert(a, item.get());
        m_items.push_back(std::move(item));
        watch(a);
    }
    // Views are attached only after every new Item exists, so a delegate asked for a view already
    // finds all of them on the map.
    for (MapAnnotation *a : shown)
        attachView(a);
    // Gives the user location its view if it is shown and still has none.
    if (Item *user = itemFor(m_userLocation); user && !user->view)
        attachView(m_userLocation);
    update();
}

void MapView::watch(MapAnnotation *annotation)
{
    // The first map to take an annotation records itself in the annotation's m_map and needs no
    // connections; a second map holding the same annotation connects to its coordinateChanged,
    // textChanged and destroyed signals instead.
    if (!annotation->m_map) {
        annotation->m_map = this;
        return;
    }
    // Already on another map: this one listens the slow way.
    connect(annotation, &MapAnnotation::coordinateChanged, this, [this, annotation]() { annotationMoved(annotation); });
    connect(annotation, &MapAnnotation::textChanged, this, qOverload<>(&QWidget::update));
    connect(annotation, &QObject::destroyed, this, [this](QObject *gone) { forgetAnnotation(gone); });
}

void MapView::unwatch(MapAnnotation *annotation)
{
    // Undoes watch(): m_map is cleared only when it points at this map; otherwise the connections
    // this map made are dropped.
    if (annotation->m_map == this)
        annotation->m_map = nullptr;
    else
        disconnect(annotation, nullptr, this, nullptr);
}

void MapView::annotationMoved(MapAnnotation *annotation)
{
    Item *item = itemFor(annotation);
    if (!item || item == &m_userItem)
        return;
    item->world = WebMercator::project(annotation->coordinate());
    // A view is added if the annotation moved into range; one it already has stays even if it
    // moved away, until the next recycle.
    if (!item->view && viewArea().contains(pointForWorld(item->world)))
        attachView(annotation);
    update();
}

void MapView::dropItem(Item *item)
{
    const size_t index = item->index;
    m_itemFor.remove(item->annotation);
    // A null hole is left so the other Items keep their indexes.
    m_items[index].reset();
    ++m_holes;
    // When every slot is a hole the vector is emptied; when there are over 64 holes and they fill
    // over half the slots it is compacted and renumbered, so 200 slots with 101 holes shrink to
    // 99.
    if (m_holes == m_items.size()) {
        m_items.clear();
        m_holes = 0;
    } else if (m_holes > 64 && m_holes * 2 > m_items.size()) {
        std::erase_if(m_items, [](const std::unique_ptr<Item> &it) { return !it; });
        for (size_t i = 0; i < m_items.size(); ++i)
            m_items[i]->index = i;
        m_holes = 0;
    }
}

void MapView::removeAnnotation(MapAnnotation *annotation)
{
    removeAnnotations({ annotation });
}

void MapView::removeAnnotations(const QList<MapAnnotation *> &annotations)
{
    bool changed = false;
    for (MapAnnotation *a : annotations) {
        Item *item = a && a != m_userLocation ? m_itemFor.value(a, nullptr) : nullptr;
        if (!item)
            continue;
        // Removing the selected annotation clears the selection without the deselect callback.
        if (a == m_selected)
            m_selected = nullptr;
        // Read before dropItem frees the Item.
        const bool adopted = item->adopted;
        // The view is released before dropItem, which frees the Item releaseView writes to.
        releaseView(*item);
        dropItem(item);
        unwatch(a);
        // Deletion is deferred to a queued call, so the caller can still use the annotation now,
        // or give it a parent or add it to a map, which keeps it alive.
        if (adopted)
            scheduleCleanup(a);
        changed = true;
    }
    if (changed)
        update();
}

void MapView::removeAllAnnotations()
{
    // annotations() returns a new list, so removal never walks m_items while it changes.
    removeAnnotations(annotations());
}

QList<MapAnnotation *> MapView::annotations() const
{
    QList<MapAnnotation *> list;
    // Holes are not counted.
    list.reserve(qsizetype(m_items.size() - m_holes));
    for (const auto &item : m_items) {
        if (item)
            list.append(item->annotation);
    }
    return list;
}

MapAnnotationView *MapView::viewForAnnotation(MapAnnotation *annotation) const
{
    const Item *item = itemFor(annotation);
    return item ? item->view : nullptr;
}

MapAnnotationView *MapView::dequeueReusableAnnotationView(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->empty())
        return nullptr;
    // Hands out the most recently pooled view with that identifier; null when none is pooled.
    MapAnnotationView *view = it->back();
    it->pop_back();
    view->prepareForReuse();
    return view;
}

QRectF MapView::frameForAnnotationView(const MapAnnotationView *view) const
{
    const Item *item = view ? itemFor(view->annotation()) : nullptr;
    // Empty for a view not currently attached to its annotation, such as a pooled one.
    if (!item || item->view != view)
        return {};
    return frameAt(view, pointForWorld(item->world));
}

QRectF MapView::frameAt(const MapAnnotationView *view, const QPointF &point) const
{
    const QSizeF size = view->size();
    QPointF centre = point + view->centerOffset();
    // A standard pin is lifted by half its height so the tip drawn at its bottom rests on the
    // point. A 22×34 pin at (100, 200) with no offset gets the frame (89, 166, 22, 34).
    if (view->isStandardPin())
        centre.ry() -= size.height() / 2;
    return { centre - QPointF(size.width() / 2, size.height() / 2), size };
}

QRectF MapView::viewArea() const
{
    // Pins whose point lies just outside still reach into the view.
    return QRectF(rect()).adjusted(-kDrawMargin, -kDrawMargin, kDrawMargin, kDrawMargin);
}

void MapView::ensureViews()
{
    // Called from apply(), resizeEvent and paintMap; it scans every Item.
    m_viewsDirty = false;
    const QRectF area = viewArea();
    std::vector<MapAnnotation *> missing;
    for (const auto &item : m_items) {
        if (item && !item->view && area.contains(pointForWorld(item->world)))
            missing.push_back(item->annotation);
    }
    if (Item *user = itemFor(m_userLocation); user && !user->view)
        missing.push_back(m_userLocation);
    // Annotations are collected first and attached afterwards because attachView asks the
    // delegate, which may add or remove annotations and so change m_items.
    for (MapAnnotation *a : missing)
        attachView(a);
}

void MapView::attachView(MapAnnotation *annotation)
{
    Item *item = itemFor(annotation);
    if (!item || item->view)
        return;
    MapAnnotationView *view = nullptr;
    if (MapViewDelegate *d = delegate())
        view = d->viewForAnnotation(this, annotation);
    // The delegate may have changed the map meanwhile.
    item = itemFor(annotation);
    // If the delegate removed the annotation or a view got attached meanwhile, the view it
    // returned goes back to the pool or is deleted through a throwaway Item.
    if (!item || item->view) {
        if (view) {
            Item spare { nullptr, {}, view };
            releaseView(spare);
        }
        return;
    }
    // Without a delegate view, the user location gets one dot built on first need and kept for the
    // map's life; other annotations get a pooled standard pin or a new one.
    if (!view) {
        if (annotation == m_userLocation) {
            if (!m_userDot) {
                m_userDot = std::make_unique<MapAnnotationView>();
                m_userDot->setImage(renderUserDot());
                m_userDot->setCanShowCallout(true);
            }
            view = m_userDot.get();
        } else {
            view = dequeueReusableAnnotationView(kPinIdentifier);
            if (!view) {
                view = new MapAnnotationView(nullptr, kPinIdentifier);
                view->setCanShowCallout(true);
            }
        }
    }
    item->view = view;
    view->m_annotation = annotation;
    view->m_map = this;
    // The selection flag follows m_selected, so a recycled view never keeps a stale one.
    view->m_selected = annotation == m_selected;
}

void MapView::releaseView(Item &item)
{
    MapAnnotationView *view = item.view;
    item.view = nullptr;
    if (!view)
        return;
    // The view is cut loose from the annotation and map before it is pooled or deleted.
    view->m_annotation = nullptr;
    view->m_map = nullptr;
    view->m_selected = false;
    // The user dot is never pooled or deleted here.
    if (view == m_userDot.get())
        return;
    // Views without a reuse identifier cannot be handed out again and are deleted; the rest wait
    // in the pool for dequeueReusableAnnotationView().
    if (view->reuseIdentifier().isEmpty())
        delete view;
    else
        m_pool[view->reuseIdentifier()].push_back(view);
}

void MapView::recycleFarViews()
{
    // Keeps views within one view size beyond each edge: for a 400×300 map, points from −400 to
    // 800 across and −300 to 600 down. The selected annotation keeps its view wherever it is.
    const QRectF keep = QRectF(rect()).adjusted(-width(), -height(), width(), height());
    for (auto &item : m_items) {
        if (item && item->view && item->annotation != m_selected && !keep.contains(pointForWorld(item->world)))
            releaseView(*item);
    }
}

void MapView::forgetAnnotation(QObject *annotation)
{
    // Reached from the destroyed signal a second map listens to; the pointer is only used as a
    // key, never dereferenced.
    Item *item = m_itemFor.value(annotation, nullptr);
    if (!item)
        return;
    if (annotation == m_selected.data())
        m_selected = nullptr;
    releaseView(*item);
    dropItem(item);
    update();
}

bool MapView::orphaned(const MapAnnotation *annotation)
{
    // Still without an owner: no parent given since, on no map again.
    return !annotation->parent() && !annotation->m_map;
}

void MapView::scheduleCleanup(MapAnnotation *annotation)
{
    // The first removal posts one queued call and later ones only append, so a batch of removals
    // is cleaned up together.
    m_removed.append(annotation);
    if (m_cleanupPosted)
        return;
    m_cleanupPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_cleanupPosted = false;
            const auto removed = std::exchange(m_removed, {});
            for (const QPointer<MapAnnotation> &a : removed) {
                // QPointer skips annotations deleted meanwhile; one given a parent, put on a map
                // or added back here survives.
                if (a && orphaned(a.data()) && !m_itemFor.contains(a.data()))
                    delete a.data();
            }
        },
        Qt::QueuedConnection);
}

// ---- selection

MapAnnotationView *MapView::selectedView() const
{
    const Item *item = itemFor(m_selected.data());
    return item ? item->view : nullptr;
}

void MapView::selectAnnotation(MapAnnotation *annotation, bool animated)
{
    // Ignores null, the annotation already selected and annotations this map does not show.
    if (!annotation || annotation == m_selected || !itemFor(annotation))
        return;
    if (m_selected)
        deselectAnnotation(m_selected.data(), animated);
    // The deselect callback may have removed the annotation from the map, so it is checked again.
    if (!itemFor(annotation))
        return;
    m_selected = annotation;
    // An annotation selected while out of range gets a view now, and recycleFarViews() leaves it.
    attachView(annotation);
    MapAnnotationView *view = selectedView();
    if (view)
        view->m_selected = true;
    update();
    if (MapViewDelegate *d = delegate(); d && view)
        d->didSelectAnnotationView(this, view);
}

void MapView::deselectAnnotation(MapAnnotation *annotation, bool)
{
    // The animated flag is ignored.
    if (!annotation || annotation != m_selected)
        return;
    MapAnnotationView *view = selectedView();
    m_selected = nullptr;
    if (view)
        view->m_selected = false;
    update();
    if (MapViewDelegate *d = delegate(); d && view)
        d->didDeselectAnnotationView(this, view);
}

QList<MapAnnotation *> MapView::selectedAnnotations() const
{
    // At most one annotation is selected.
    if (m_selected)
        return { m_selected.data() };
    return {};
}

// ---- the user's location

void MapView::setShowsUserLocation(bool on)
{
    if (on == m_showsUserLocation)
        return;
    if (!on) {
        // Turning off deselects and releases the user view; the fix itself is kept.
        deselectAnnotation(m_userLocation, false);
        releaseView(m_userItem);
        m_showsUserLocation = false;
        update();
        return;
    }
    m_showsUserLocation = true;
    ensureViews();
    update();
    // The delegate hears of the known fix from a queued call, checked again when it runs, since
    // the location may have been hidden meanwhile.
    if (m_userLocation->hasLocation()) {
        // Told after the caller has finished setting up, as a fresh fix would be.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                MapViewDelegate *d = delegate();
                if (d && m_showsUserLocation && m_userLocation->hasLocation())
                    d->didUpdateUserLocation(this, m_userLocation->location());
            },
            Qt::QueuedConnection);
    }
}

bool MapView::isUserLocationVisible() const
{
    // Tests the exact widget rect, without the draw margin.
    return itemFor(m_userLocation) && rect().contains(pointForWorld(m_userItem.world).toPoint());
}

void MapView::updateUserLocationItem()
{
    m_userItem.world = WebMercator::project(m_userLocation->coordinate());
    ensureViews();
    update();
}

void MapView::setUserLocation(const Coordinate &location)
{
    // The fix is stored even while the location is hidden; the delegate hears only while it is
    // shown.
    m_userLocation->setLocation(location);
    if (MapViewDelegate *d = delegate(); d && m_showsUserLocation)
        d->didUpdateUserLocation(this, location);
}

void MapView::simulateLocationUpdate(const Coordinate &location)
{
    setUserLocation(location);
}

void MapView::simulateLocationFailure(const QString &error)
{
    if (MapViewDelegate *d = delegate(); d && m_showsUserLocation)
        d->didFailToLocateUser(this, error);
}

// ---- layers

void MapView::setShowTraffic(bool on)
{
    m_showTraffic = on;
    update();
}

void MapView::setTileUrlTemplate(const QString &urlTemplate)
{
    // Returns early only when the template is unchanged and the layer exists exactly when the
    // template is not empty; otherwise the old layer and its tile cache go and a new one is built.
    if (urlTemplate == m_tileTemplate && (m_tiles != nullptr) == !urlTemplate.isEmpty())
        return;
    delete m_tiles;
    m_tiles = nullptr;
    m_tileTemplate = urlTemplate;
    if (!urlTemplate.isEmpty()) {
        m_tiles = new MapTileLayer(urlTemplate, this);
        connect(m_tiles, &MapTileLayer::tileLoaded, this, qOverload<>(&QWidget::update));
    }
    update();
}

QString MapView::tileUrlTemplate() const
{
    return m_tileTemplate;
}

// ---- painting

const QPixmap &MapView::imageFor(MapAnnotationView *view, qreal dpr)
{
    // The pixmap last drawn for this view is reused while the dpr matches.
    if (view->m_imageDpr == dpr && !view->m_drawnImage.isNull())
        return view->m_drawnImage;
    const QSizeF size = view->size();
    QPixmap pm;
    if (!view->m_image.isNull()) {
        const QPixmap &source = view->m_image;
        // An image already at this dpr and size is used as it is; otherwise it is rescaled, and an
        // empty size leaves the pixmap null so nothing is drawn.
        if (qFuzzyCompare(source.devicePixelRatio(), dpr) && source.deviceIndependentSize() == size)
            pm = source;
        else if (!size.isEmpty())
            pm = rescaled(source, size, dpr);
    } else if (!size.isEmpty()) {
        // Looked up by name without building a key: thousands of views ask in the first frame after a reply.
        const bool pin = view->m_imageName.isEmpty();
        // Standard pins share the empty-name bucket and are told apart by colour and size; named
        // images use colour 0 and differ only by size.
        const QRgb color = pin ? view->m_pinColor.rgba() : 0;
        std::vector<NamedImage> &sizes = m_namedImages[view->m_imageName];
        auto it = std::find_if(sizes.begin(), sizes.end(),
            [&](const NamedImage &n) { return n.size == size && n.color == color; });
        if (it == sizes.end()) {
            // Images::named gets whole points rounded up: 22.5×34 asks for 23×34.
            const QSize whole(int(std::ceil(size.width())), int(std::ceil(size.height())));
            sizes.push_back({ size, color,
                pin ? renderPin(view->m_pinColor, size, dpr) : Images::named(view->m_imageName, whole, dpr) });
            it = sizes.end() - 1;
        }
        pm = it->pixmap;
    }
    view->m_drawnImage = pm;
    view->m_imageDpr = dpr;
    return view->m_drawnImage;
}

const QPixmap &MapView::labelFor(MapAnnotationView *view, qreal dpr)
{
    if (view->m_labelDpr == dpr && !view->m_drawnLabel.isNull())
        return view->m_drawnLabel;
    // An empty label frame means the label covers the whole view.
    const QRectF frame = view->m_labelFrame.isEmpty() ? QRectF(QPointF(), view->size()) : view->m_labelFrame;
    // Views handed out again after a reply mostly show texts drawn before (cluster counts): draw each once.
    const LabelStyle style { frame.size(), view->m_labelFont, view->m_labelTextColor.rgba(),
        view->m_labelBackground.rgba(), view->m_labelCornerRadius, int(view->m_labelAlignment) };
    // Each text keeps one pixmap per style; a match is shared with the view without drawing.
    std::vector<std::pair<LabelStyle, QPixmap>> &drawn = m_labels[view->m_labelText];
    for (const auto &[known, pixmap] : drawn) {
        if (known == style) {
            view->m_drawnLabel = pixmap;
            view->m_labelDpr = dpr;
            return view->m_drawnLabel;
        }
    }
    // Past kMaxLabels distinct texts the whole label cache is dropped.
    if (m_labels.size() > kMaxLabels)
        m_labels.clear();
    // At least one device pixel each way, so an empty frame still gives a valid pixmap.
    QPixmap pm(QSizeF(frame.size() * dpr).toSize().expandedTo(QSize(1, 1)));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF box(QPointF(0, 0), frame.size());
        if (view->m_labelBackground.alpha() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(view->m_labelBackground);
            p.drawRoundedRect(box, view->m_labelCornerRadius, view->m_labelCornerRadius);
        }
        p.setPen(view->m_labelTextColor);
        p.setFont(view->m_labelFont);
        p.drawText(box, int(view->m_labelAlignment), view->m_labelText);
    }
    // Looked up again rather than through drawn, which the clear above may have destroyed.
    m_labels[view->m_labelText].push_back({ style, pm });
    view->m_drawnLabel = pm;
    view->m_labelDpr = dpr;
    return view->m_drawnLabel;
}

void MapView::drawView(QPainter &p, MapAnnotationView *view, const QPointF &point, const QRectF &area, qreal dpr)
{
    const QRectF frame = frameAt(view, point);
    if (!area.intersects(frame))
        return;
    const QPointF topLeft(snap(frame.x(), dpr), snap(frame.y(), dpr));
    const QPixmap &image = imageFor(view, dpr);
    if (!image.isNull())
        p.drawPixmap(topLeft, image);
    if (!view->m_labelText.isEmpty()) {
        const QPointF at = topLeft + (view->m_labelFrame.isEmpty() ? QPointF() : view->m_labelFrame.topLeft());
        // The label origin is snapped again after the frame offset is added, since labelFrame may
        // hold fractions.
        p.drawPixmap(QPointF(snap(at.x(), dpr), snap(at.y(), dpr)), labelFor(view, dpr));
    }
}

void MapView::drawGrid(QPainter &p) const
{
    // Grid lines every quarter tile, stretched by the fractional zoom so they widen until the next
    // whole level: at zoom 5.5 the spacing is about 1.41 quarter tiles.
    const double spacing = WebMercator::kTileSize / 4.0 * std::exp2(m_zoom - std::floor(m_zoom));
    const double size = WebMercator::worldSize(m_zoom);
    // The first line's offset from the left edge, made non-negative below.
    double x = -std::fmod(m_center.x() * size - width() / 2.0, spacing);
    double y = -std::fmod(m_center.y() * size - height() / 2.0, spacing);
    if (x < 0)
        x += spacing;
    if (y < 0)
        y += spacing;
    QVarLengthArray<QLineF, 64> lines;
    for (; x < width(); x += spacing)
        lines.append(QLineF(x, 0, x, height()));
    for (; y < height(); y += spacing)
        lines.append(QLineF(0, y, width(), y));
    p.setPen(QPen(kGridColor, 1));
    p.drawLines(lines.constData(), int(lines.size()));
}

QRectF MapView::calloutRect(const MapAnnotationView *view) const
{
    const MapAnnotation *a = view->annotation();
    // No callout without an annotation, permission to show one or a title.
    if (!a || !view->canShowCallout() || a->title().isEmpty())
        return {};
    const QRectF frame = frameForAnnotationView(view);
    if (frame.isEmpty())
        return {};
    const QFontMetricsF title(Font::boldSystem(15));
    const QFontMetricsF subtitle(Font::system(12));
    qreal w = title.horizontalAdvance(a->title());
    if (!a->subtitle().isEmpty())
        w = std::max(w, subtitle.horizontalAdvance(a->subtitle()));
    // The longer line plus 24 points of padding, at least 60 and at most the map width less both
    // margins.
    w = std::clamp(w + 24, 60.0, std::max(60.0, width() - 2 * kCalloutMargin));
    const qreal h = a->subtitle().isEmpty() ? 34 : 50;
    // Over the pin where there is room, else under it; never past the map's edges.
    qreal top = frame.top() - kCalloutArrow - h;
    // Moves below the pin only when above would cross the top margin and below fits within the
    // bottom margin.
    if (top < kCalloutMargin && frame.bottom() + kCalloutArrow + h <= height() - kCalloutMargin)
        top = frame.bottom() + kCalloutArrow;
    // Centred on the pin, then pushed inside the margins; a map narrower than the bubble puts it
    // at the left margin.
    const qreal left = std::clamp(
        frame.center().x() - w / 2, kCalloutMargin, std::max(kCalloutMargin, width() - kCalloutMargin - w));
    return { left, top, w, h };
}

void MapView::drawCallout(QPainter &p, const MapAnnotationView *view) const
{
    const QRectF box = calloutRect(view);
    if (box.isEmpty())
        return;
    const MapAnnotation *a = view->annotation();
    const QRectF frame = frameForAnnotationView(view);
    // The arrow points at the pin even where the bubble had to move aside.
    const qreal x = std::clamp(frame.center().x(), box.left() + 15, box.right() - 15);
    QPainterPath bubble;
    bubble.addRoundedRect(box, 8, 8);
    QPainterPath arrow;
    // The arrow sits on the top edge when the bubble was placed below the pin.
    if (box.top() >= frame.bottom()) {
        arrow.moveTo(x - 7, box.top() + 1);
        arrow.lineTo(x, box.top() - 7);
        arrow.lineTo(x + 7, box.top() + 1);
    } else {
        arrow.moveTo(x - 7, box.bottom() - 1);
        arrow.lineTo(x, box.bottom() + 7);
        arrow.lineTo(x + 7, box.bottom() - 1);
    }
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 45), 1));
    p.setBrush(Qt::white);
    p.drawPath(bubble.united(arrow));
    const QRectF text = box.adjusted(12, 0, -12, 0);
    // Lines too long for the padded width end in an ellipsis.
    const auto elided = [&text](const QFont &font, const QString &s) {
        return QFontMetricsF(font).elidedText(s, Qt::ElideRight, text.width());
    };
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.setFont(Font::boldSystem(15));
    if (a->subtitle().isEmpty()) {
        p.drawText(text, Qt::AlignCenter, elided(p.font(), a->title()));
    } else {
        // With a subtitle, the title fills the upper band and the subtitle the lower one of the
        // 50-point box.
        p.drawText(text.adjusted(0, 6, 0, -24), Qt::AlignHCenter | Qt::AlignVCenter, elided(p.font(), a->title()));
        p.setPen(QColor(0x88, 0x88, 0x88));
        p.setFont(Font::system(12));
        p.drawText(text.adjusted(0, 28, 0, -6), Qt::AlignHCenter | Qt::AlignVCenter, elided(p.font(), a->subtitle()));
    }
    p.restore();
}

void MapView::paintMap(QPainter &p)
{
    if (m_viewsDirty)
        ensureViews();
    // The scale to the real device, so cached images are blitted pixel for pixel.
    const QTransform device = p.deviceTransform();
    // The horizontal device scale is taken as the pixel ratio, 2 on a double-density screen; zero
    // falls back to 1.
    qreal dpr = std::abs(device.m11());
    if (dpr <= 0)
        dpr = 1;
    // On a dpr change the shared image and label caches are emptied; each view's own pixmap is
    // redrawn on its next use because its stored dpr no longer matches.
    if (dpr != m_cacheDpr) {
        m_namedImages.clear();
        m_labels.clear();
        m_cacheDpr = dpr;
    }
    const QRectF bounds(rect());
    p.fillRect(bounds, kGroundColor);
    drawGrid(p);
    if (m_tiles)
        m_tiles->paint(p, m_center, m_zoom, bounds.size());
    if (m_showTraffic)
        p.fillRect(bounds, QColor(255, 120, 0, 14));

    const QRectF area = bounds.adjusted(-kDrawMargin, -kDrawMargin, kDrawMargin, kDrawMargin);
    MapAnnotationView *selected = selectedView();
    // Items are drawn in insertion order, then the user dot, then the selected view with its
    // callout on top; viewAt() tests in the reverse order.
    for (const auto &item : m_items) {
        MapAnnotationView *view = item ? item->view : nullptr;
        if (view && !view->m_hidden && view != selected)
            drawView(p, view, pointForWorld(item->world), area, dpr);
    }
    if (const Item *user = itemFor(m_userLocation);
        user && user->view && user->view != selected && !user->view->m_hidden)
        drawView(p, user->view, pointForWorld(user->world), area, dpr);
    if (selected && !selected->m_hidden) {
        // itemFor() is not null here because selectedView() found the same Item.
        drawView(p, selected, pointForWorld(itemFor(m_selected.data())->world), area, dpr);
        drawCallout(p, selected);
    }
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintMap(p);
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A larger widget can bring more annotations into viewArea().
    ensureViews();
}

// ---- touch

MapAnnotationView *MapView::viewAt(const QPointF &point)
{
    auto hit = [&](MapAnnotationView *view, const QPointF &world) {
        // Disabled and hidden views are never hit, so clicks pass to the map.
        return view && view->isEnabled() && !view->isHidden() && frameAt(view, pointForWorld(world)).contains(point);
    };
    MapAnnotationView *selected = selectedView();
    if (selected && hit(selected, itemFor(m_selected.data())->world))
        return selected;
    if (const Item *user = itemFor(m_userLocation); user && hit(user->view, user->world))
        return user->view;
    // Later items are drawn above earlier ones, so the search runs backwards.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (*it && (*it)->view != selected && hit((*it)->view, (*it)->world))
            return (*it)->view;
    }
    return nullptr;
}

void MapView::handleTap(const QPointF &point)
{
    // A tap inside the callout is swallowed and keeps the selection.
    if (MapAnnotationView *selected = selectedView(); selected && calloutRect(selected).contains(point))
        return;
    if (MapAnnotationView *view = viewAt(point)) {
        selectAnnotation(view->annotation(), true);
        return;
    }
    // A tap on empty map clears the selection.
    if (m_selected)
        deselectAnnotation(m_selected.data(), true);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_moved = false;
    m_panning = false;
    m_pressPos = m_lastPos = event->position();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    if (!m_moved) {
        // Motion counts only past the platform drag distance; shorter wobbles still make a tap.
        // With scrolling off, the drag pans nothing and is still no tap.
        if ((event->position() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        m_moved = true;
        m_panning = m_scrollEnabled;
    }
    if (!m_panning)
        return;
    // A drag cuts off any animation and opens a non-animated region change, which the release
    // closes.
    if (m_motion != Motion::None)
        stopMotion();
    if (!m_changing)
        beginRegionChange(false);
    const QPointF delta = event->position() - m_lastPos;
    m_lastPos = event->position();
    // Dragging 100 pixels right at a world size of 1000 pixels moves the centre 0.1 left, so the
    // map follows the pointer.
    apply(m_center - delta / WebMercator::worldSize(m_zoom), m_zoom);
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_panning) {
        m_panning = false;
        endRegionChange();
        return;
    }
    // A press that ends away from the map (one an overlay overtook) is no tap.
    if (!m_moved && rect().contains(event->position().toPoint()))
        handleTap(event->position());
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // One notch of 120 units is one zoom level; fine-grained wheels send fractions.
    const double steps = event->angleDelta().y() / 120.0;
    // Wheel events are passed on while a button is held, when zoom is off or when there is no
    // vertical turn.
    if (!m_zoomEnabled || m_pressed || steps == 0) {
        event->ignore();
        return;
    }
    event->accept();
    const bool continuing = m_motion == Motion::Wheel;
    const double from = m_zoom;
    // During a wheel zoom, notches add to its target rather than to the current zoom: two quick
    // notches from 10 aim at 12.
    const double target = clampZoom((continuing ? m_wheelTarget : m_zoom) + steps);
    // At the zoom limit a new wheel zoom does nothing and opens no region change.
    if (!continuing && std::abs(target - from) < 1e-9)
        return;
    const QPointF anchor = event->position();
    // The world point under the cursor is held still: each frame sets the centre so that
    // anchorWorld stays at the cursor's offset from the centre at that frame's zoom.
    const QPointF anchorWorld = worldForPoint(anchor);
    if (continuing) {
        // Another notch while zooming: aim further without ending the change.
        Animations::cancel(m_animation);
        m_animation = 0;
    } else {
        stopMotion();
        // A fresh wheel zoom ends any other motion and opens its own animated region change, which
        // finishMotion closes.
        beginRegionChange(true);
    }
    m_motion = Motion::Wheel;
    m_wheelTarget = target;
    const QPointF offset = anchor - QPointF(width() / 2.0, height() / 2.0);
    m_animation = Animations::animate(
        this, kWheelMs,
        [this, from, target, anchorWorld, offset](qreal t) {
            const double z = from + (target - from) * t;
            apply(anchorWorld - offset / WebMercator::worldSize(z), z);
        },
        [this]() { finishMotion(); }, QEasingCurve::OutCubic);
}
