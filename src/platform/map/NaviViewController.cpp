/*
 * A full-window guidance screen. A map fills the view with the route overlay on it, and a dark top
 * panel (turn arrow, step distance, instruction) and a white bottom bar (close, more, remaining
 * distance and time) sit above both. The map is either one supplied at construction, which is only
 * borrowed, or one created on first request and owned. viewDidLoad builds the widgets,
 * viewWillAppear attaches map and overlay, and viewDidDisappear takes the overlay off. setRoute
 * and updateNaviInfo store their data even before the view loads, and applyShowMode either follows
 * the car or fits the whole route.
 */
#include "map/NaviViewController.h"

#include "map/MapView.h"
#include "map/NaviManager.h"
#include "map/NaviRouteOverlay.h"
#include "map/NaviTurnIndicator.h"
#include "map/NaviViewControllerDelegate.h"
#include "map/WebMercator.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/View.h"

#include <QLabel>
#include <QResizeEvent>
#include <cmath>

namespace {
constexpr int kTopHeight = 110;
constexpr int kBottomHeight = 60;

QLabel *makeLabel(QWidget *parent, const QFont &font, const QColor &color)
{
    // The text colour is set through the palette's WindowText role, which is what a QLabel paints
    // its text with.
    auto *label = new QLabel(parent);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}
} // namespace

NaviViewController::NaviViewController(MapView *mapView, QWidget *parent)
    : ViewController(parent)
    , m_suppliedMap(mapView)
{
}

NaviViewController::~NaviViewController()
{
    // The app's map view is only borrowed: never take it down with this screen.
    if (m_suppliedMap && m_suppliedMap->parentWidget() == this) {
        m_suppliedMap->hide();
        // Unparenting keeps Qt's child deletion from destroying the borrowed map along with this
        // widget.
        m_suppliedMap->setParent(nullptr);
    }
}

void NaviViewController::setDelegate(NaviViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    // The cast records whether the delegate is a QObject, so its destruction can be seen through
    // the QPointer. A plain delegate must outlive this controller.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

NaviViewControllerDelegate *NaviViewController::delegate() const
{
    // A QObject delegate that has been destroyed reads as null, so the button handlers skip their
    // callbacks.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

MapView *NaviViewController::mapView() const
{
    if (m_suppliedMap)
        return m_suppliedMap;
    // Created lazily even though this method is const, hence the const_cast to make this
    // controller its parent.
    if (!m_ownMap)
        m_ownMap = new MapView(const_cast<NaviViewController *>(this));
    return m_ownMap;
}

void NaviViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_overlay = new NaviRouteOverlay(this);

    auto *top = new View(this);
    top->setBackgroundColor(QColor(0x2B, 0x35, 0x44));
    m_topPanel = top;
    m_turnIndicator = new NaviTurnIndicator(top);
    m_turnIndicator->setObjectName(QStringLiteral("naviTurnIndicator"));
    m_turnIndicator->setGeometry(12, 30, 70, 70);
    // The delegate is looked up at tap time, so a delegate set after load is used and a destroyed
    // one is skipped.
    connect(m_turnIndicator, &NaviTurnIndicator::tapped, this, [this]() {
        if (NaviViewControllerDelegate *d = delegate())
            d->turnIndicatorTapped(this);
    });
    m_distanceLabel = makeLabel(top, Font::boldSystem(30), Qt::white);
    m_instructionLabel = makeLabel(top, Font::system(18), Qt::white);

    auto *bottom = new View(this);
    bottom->setBackgroundColor(Qt::white);
    m_bottomBar = bottom;
    m_closeButton = new Button(QStringLiteral("关闭"), bottom);
    m_closeButton->setObjectName(QStringLiteral("naviCloseButton"));
    m_closeButton->setTitleFont(Font::system(16));
    m_closeButton->setTitleColor(QColor(0x33, 0x33, 0x33));
    connect(m_closeButton, &QAbstractButton::clicked, this, [this]() {
        if (NaviViewControllerDelegate *d = delegate())
            d->closeButtonClicked(this);
    });
    m_moreButton = new Button(QStringLiteral("更多"), bottom);
    m_moreButton->setObjectName(QStringLiteral("naviMoreButton"));
    m_moreButton->setTitleFont(Font::system(16));
    m_moreButton->setTitleColor(QColor(0x33, 0x33, 0x33));
    connect(m_moreButton, &QAbstractButton::clicked, this, [this]() {
        if (NaviViewControllerDelegate *d = delegate())
            d->moreButtonClicked(this);
    });
    m_remainingLabel = makeLabel(bottom, Font::system(15), QColor(0x33, 0x33, 0x33));
    m_remainingLabel->setAlignment(Qt::AlignCenter);

    layoutContent();
    // Shows a route set before the view loaded. Because setRoute clears m_hasInfo, info passed in
    // before load is replaced by the route's first-step info.
    setRoute(m_route);
}

void NaviViewController::layoutContent()
{
    // A resize can arrive before viewDidLoad has built the panels.
    if (!m_topPanel)
        return;
    const int w = width();
    const int h = height();
    m_topPanel->setGeometry(0, 0, w, kTopHeight);
    // The labels start at x 92, just right of the indicator, which ends at 12 + 70 = 82. A width
    // of w − 102 leaves a 10-pixel right margin.
    m_distanceLabel->setGeometry(92, 28, w - 102, 40);
    m_instructionLabel->setGeometry(92, 68, w - 102, 30);
    m_bottomBar->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    m_closeButton->setGeometry(10, 10, 60, 40);
    m_moreButton->setGeometry(w - 70, 10, 60, 40);
    // The remaining label spans the gap between the two 60-pixel buttons, from x 80 to w − 80.
    m_remainingLabel->setGeometry(80, 0, w - 160, kBottomHeight);
    // The map is resized only while it is this controller's child. This call may also create the
    // owned map.
    if (MapView *map = mapView(); map && map->parentWidget() == this)
        map->setGeometry(rect());
}

void NaviViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutContent();
}

void NaviViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    attachMap();
}

void NaviViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    detachMap();
}

void NaviViewController::attachMap()
{
    MapView *map = mapView();
    // The map is reparented and lowered so the overlay (inside the map) and the panels, raised
    // afterwards, all paint above it.
    map->setParent(this);
    map->setGeometry(rect());
    map->show();
    map->lower();
    m_overlay->attach(map, this);
    m_topPanel->raise();
    m_bottomBar->raise();
    // Centres the newly attached map right away for the current mode.
    applyShowMode();
}

void NaviViewController::detachMap()
{
    // Only the overlay comes off; the map stays this controller's child until the next attach or
    // destruction.
    if (m_overlay)
        m_overlay->attach(nullptr, this);
}

void NaviViewController::setViewShowMode(int mode)
{
    // Values other than the two known modes are ignored, and the current mode stays.
    if (mode != kFollowCarMode && mode != kOverviewMode)
        return;
    m_showMode = mode;
    applyShowMode();
}

void NaviViewController::applyShowMode()
{
    // Centring needs a loaded view and an overlay attached to a map.
    if (!isViewLoaded() || !m_overlay || !m_overlay->map())
        return;
    MapView *map = m_overlay->map();
    // A route of fewer than two points has no extent to fit, so the view follows the car even in
    // overview mode.
    if (m_showMode == kFollowCarMode || m_route.polyline.size() < 2) {
        // The centre is the last reported position if there is one, else the route's start, else
        // wherever the map already is.
        const Coordinate at = m_hasInfo
            ? m_info.location
            : (m_route.polyline.isEmpty() ? map->centerCoordinate() : m_route.polyline.first());
        map->setCenter(at, kFollowZoom, false);
        return;
    }
    // Fit the whole line between the two panels, with a margin.
    QPointF lo = WebMercator::project(m_route.polyline.first());
    QPointF hi = lo;
    for (const Coordinate &c : m_route.polyline) {
        const QPointF w = WebMercator::project(c);
        lo = QPointF(qMin(lo.x(), w.x()), qMin(lo.y(), w.y()));
        hi = QPointF(qMax(hi.x(), w.x()), qMax(hi.y(), w.y()));
    }
    // Clamped so a route running straight along one axis gives no division by zero below.
    const double spanX = qMax(1e-12, hi.x() - lo.x());
    const double spanY = qMax(1e-12, hi.y() - lo.y());
    const double availW = map->width() * 0.8;
    // The usable height leaves out both panels, and 0.8 on each axis leaves the margin. qMax keeps
    // a very short map from giving a zero or negative height.
    const double availH = qMax(1, map->height() - kTopHeight - kBottomHeight) * 0.8;
    // The smaller pixels-per-unit ratio is used so both axes fit. For example, a ratio of 4 ×
    // kTileSize gives zoom log2(4) = 2.
    const double zoom = std::log2(qMin(availW / spanX, availH / spanY) / WebMercator::kTileSize);
    // Centred on the middle of the projected bounding box, with the zoom clamped to the map's
    // range.
    map->setCenter(WebMercator::unproject((lo + hi) / 2), qBound(MapView::kMinZoom, zoom, MapView::kMaxZoom), false);
}

void NaviViewController::setRoute(const NaviRoute &route)
{
    m_route = route;
    // Info from the previous route no longer applies.
    m_hasInfo = false;
    if (!isViewLoaded())
        return;
    m_overlay->setRoute(route.polyline);
    // Builds info for the start of the route before any update arrives: the whole first step and
    // the whole route remaining, located at the first point.
    if (!route.steps.isEmpty()) {
        NaviInfo first;
        // A single-step route is already on its last step, so it has no next road.
        first.lastStep = route.steps.size() == 1;
        first.currentRoad = route.steps.first().road;
        first.action = route.steps.first().action;
        first.nextRoad = first.lastStep ? QString() : route.steps[1].road;
        first.stepRemainingDistance = route.steps.first().distance;
        first.routeRemainingDistance = route.distance;
        first.routeRemainingTime = route.duration;
        first.location = route.polyline.isEmpty() ? Coordinate {} : route.polyline.first();
        showInfo(first);
    } else {
        showInfo(NaviInfo {});
    }
    applyShowMode();
}

void NaviViewController::updateNaviInfo(const NaviInfo &info)
{
    m_info = info;
    m_hasInfo = true;
    if (!isViewLoaded())
        return;
    showInfo(info);
    // In overview mode the map stays where applyShowMode put it, and only the car moves.
    if (m_showMode == kFollowCarMode && m_overlay->map())
        m_overlay->map()->setCenterCoordinate(info.location, false);
}

void NaviViewController::showInfo(const NaviInfo &info)
{
    // With no steps the texts are cleared, while the arrow and car keep whatever they last showed.
    if (m_route.steps.isEmpty()) {
        m_distanceLabel->clear();
        m_instructionLabel->clear();
        m_remainingLabel->clear();
        return;
    }
    m_turnIndicator->setKind(NaviTurnIndicator::kindFor(info.action, info.lastStep));
    m_distanceLabel->setText(NaviManager::distanceText(info.stepRemainingDistance));
    QString instruction;
    // With an action and a next road, "左转" and road X give "左转进入X". With no action, the last step
    // reads as arrival and any other step as driving along the current road.
    if (!info.action.isEmpty())
        instruction = info.nextRoad.isEmpty() ? info.action : info.action + QStringLiteral("进入") + info.nextRoad;
    else if (info.lastStep)
        instruction = QStringLiteral("到达目的地");
    else
        instruction = info.currentRoad.isEmpty() ? QStringLiteral("继续行驶")
                                                 : QStringLiteral("沿") + info.currentRoad + QStringLiteral("行驶");
    m_instructionLabel->setText(instruction);
    m_remainingLabel->setText(QStringLiteral("剩余") + NaviManager::distanceText(info.routeRemainingDistance)
        + QLatin1Char(' ') + durationText(info.routeRemainingTime));
    m_overlay->setCarLocation(info.location);
}

QString NaviViewController::distanceText() const
{
    // Empty before viewDidLoad has made the labels.
    return m_distanceLabel ? m_distanceLabel->text() : QString();
}

QString NaviViewController::instructionText() const
{
    return m_instructionLabel ? m_instructionLabel->text() : QString();
}

QString NaviViewController::remainingText() const
{
    return m_remainingLabel ? m_remainingLabel->text() : QString();
}

QString NaviViewController::durationText(int seconds)
{
    // Rounded up to whole minutes with a minimum of one. 0 s gives "1分钟", 61 s gives "2分钟", 3600 s
    // gives "1小时", and 3700 s (62 minutes) gives "1小时2分钟".
    const int minutes = qMax(1, (seconds + 59) / 60);
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分钟");
    const int rest = minutes % 60;
    return QString::number(minutes / 60) + QStringLiteral("小时")
        + (rest ? QString::number(rest) + QStringLiteral("分钟") : QString());
}
