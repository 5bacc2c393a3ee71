/*
 * Requests a driving route from the map web service, turns the reply into a NaviRoute and
 * precomputes distances along its joined line: where each point, step and waypoint lies. Guidance
 * then moves a travelled distance forward on a scheduler timer. Each move publishes position and
 * NaviInfo to the delegate and any presented view controller, voices step prompts, reports
 * waypoints and finally arrival. Prompts wait in m_held while a sound is playing. Delegate
 * callbacks may stop guidance, so m_navigating is checked again after each one.
 */
#include "map/NaviManager.h"

#include "map/MapServiceConfig.h"
#include "map/NaviManagerDelegate.h"
#include "map/NaviViewController.h"
#include "net/HttpClient.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {
// Distance tolerance, so that rounding in summed segment lengths does not skip a step start, a
// waypoint or the arrival.
constexpr double kEpsilon = 1e-6;

// Longitude comes first, the order the service's origin, destination and waypoints parameters
// take.
QString lonLat(const Coordinate &c)
{
    return QString::asprintf("%.6f,%.6f", c.longitude, c.latitude);
}

// What is left of a step in the service's metres, from what is left of its drawn line.
int serviceMetres(const NaviStep &step, double geometryLeft, double geometryLength)
{
    // A step with no drawn length has nothing to scale, so its remaining drawn distance is used as
    // is.
    if (geometryLength <= kEpsilon)
        return geometryLeft > kEpsilon ? int(std::lround(geometryLeft)) : 0;
    const double base = step.distance > 0 ? step.distance : geometryLength;
    return int(std::lround(base * qBound(0.0, geometryLeft / geometryLength, 1.0)));
}
} // namespace

NaviManager::NaviManager(QObject *parent)
    : QObject(parent)
{
}

NaviManager::~NaviManager()
{
    // m_timerScheduler is only set once a guidance timer has been scheduled.
    if (m_timerScheduler)
        m_timerScheduler->cancel(m_timer);
    if (m_request)
        m_request->cancel();
}

void NaviManager::setDelegate(NaviManagerDelegate *delegate)
{
    m_delegate = delegate;
    // A non-null m_delegateObject marks the delegate as a QObject; the QPointer clears itself when
    // that object is destroyed, which delegate() detects.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

NaviManagerDelegate *NaviManager::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

bool NaviManager::calculateDriveRoute(
    const QList<Coordinate> &starts, const QList<Coordinate> &ends, const QList<Coordinate> &wayPoints, int strategy)
{
    // Only the first start and the last end are sent; with either list empty nothing is requested
    // and false is returned.
    if (starts.isEmpty() || ends.isEmpty())
        return false;
    // A new request replaces one still in flight.
    if (m_request)
        m_request->cancel();
    QMap<QString, QString> params;
    params.insert(QStringLiteral("origin"), lonLat(starts.first()));
    params.insert(QStringLiteral("destination"), lonLat(ends.last()));
    params.insert(QStringLiteral("strategy"), QString::number(strategy));
    params.insert(QStringLiteral("key"), MapServiceConfig::key());
    if (!wayPoints.isEmpty()) {
        QStringList points;
        for (const Coordinate &c : wayPoints)
            points << lonLat(c);
        params.insert(QStringLiteral("waypoints"), points.join(QLatin1Char(';')));
    }
    // Waypoints are stored only when a reply arrives, so a cancelled or failed request leaves
    // m_wayPoints matching the current route.
    const QList<Coordinate> asked = wayPoints;
    m_request = HttpClient::shared()->get(
        MapServiceConfig::baseUrl() + QStringLiteral("/v3/direction/driving"), params, this,
        [this, asked](HttpOperation *, const QJsonValue &reply) {
            m_wayPoints = asked;
            routeArrived(reply);
        },
        [this](HttpOperation *, const HttpError &e) {
            // Transport failures are reported as Network errors carrying the HTTP status.
            if (NaviManagerDelegate *d = delegate())
                d->routeFailed(this, NaviError { NaviError::Network, e.statusCode, e.description });
        });
    return true;
}

bool NaviManager::isCalculating() const
{
    return m_request && !m_request->isFinished();
}

void NaviManager::routeArrived(const QJsonValue &reply)
{
    NaviError error;
    // A reply that parses to no route is reported with the kind fromReply put into error.
    std::optional<NaviRoute> route = NaviRoute::fromReply(reply, &error);
    if (!route) {
        if (NaviManagerDelegate *d = delegate())
            d->routeFailed(this, error);
        return;
    }
    // A new route replaces the one being followed.
    stopNavi();
    m_route = std::move(*route);
    // Offsets must be rebuilt before the view controller or the delegate sees the new route.
    prepareSimulation();
    if (m_viewController)
        m_viewController->setRoute(m_route);
    if (NaviManagerDelegate *d = delegate())
        d->routeReady(this);
}

void NaviManager::presentNaviViewController(NaviViewController *controller, bool animated)
{
    Window *window = Window::instance();
    // Ignores a null controller, a missing window or a controller already presented.
    if (!controller || !window || window->presentedControllers().contains(controller))
        return;
    m_viewController = controller;
    controller->setRoute(m_route);
    window->presentController(controller, animated);
    if (NaviManagerDelegate *d = delegate())
        d->didPresentNaviViewController(this);
}

void NaviManager::dismissNaviViewController(bool animated)
{
    Window *window = Window::instance();
    // Dismisses only the controller this manager presented, and only while it is presented.
    if (!m_viewController || !window || !window->presentedControllers().contains(m_viewController.data()))
        return;
    window->dismissController(m_viewController, animated, true);
    if (NaviManagerDelegate *d = delegate())
        d->didDismissNaviViewController(this);
}

void NaviManager::prepareSimulation()
{
    const QList<Coordinate> &points = m_route.polyline;
    // m_pointOffset[i] is the distance along the line to point i; e.g. segments of 100 and 50 give
    // 0, 100, 150 and a total of 150.
    m_pointOffset = QVector<double>(points.size(), 0.0);
    for (qsizetype i = 1; i < points.size(); ++i)
        m_pointOffset[i] = m_pointOffset[i - 1] + points[i - 1].distanceTo(points[i]);
    m_total = m_pointOffset.isEmpty() ? 0.0 : m_pointOffset.last();

    // Walk the joined line the way it was built, to find where each step begins on it.
    m_stepStart.clear();
    qsizetype last = -1;
    for (const NaviStep &step : m_route.steps) {
        qsizetype first = last;
        // A step whose first point repeats the last joined point starts there; otherwise it starts
        // at the next point. E.g. steps [A,B] and [B,C]: the second starts at B, offset 100. An
        // empty step starts where the previous one ended.
        if (!step.polyline.isEmpty() && !(last >= 0 && points[last] == step.polyline.first()))
            first = last + 1;
        m_stepStart.append(
            first >= 0 && first < points.size() ? m_pointOffset[first] : (last >= 0 ? m_pointOffset[last] : 0.0));
        for (const Coordinate &c : step.polyline) {
            // Mirrors the joining: a point equal to the previous joined point was not added, so it
            // does not advance last.
            if (last >= 0 && points[last] == c)
                continue;
            ++last;
        }
    }

    m_wayPointOffset.clear();
    double floor = 0;
    // Each waypoint is placed at its nearest line point; floor keeps offsets non-decreasing so
    // advanceTo reports them in index order, e.g. 300 then a nearest of 200 records 300 twice.
    for (const Coordinate &w : m_wayPoints) {
        qsizetype nearest = 0;
        double best = -1;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double d = w.distanceTo(points[i]);
            if (best < 0 || d < best) {
                best = d;
                nearest = i;
            }
        }
        floor = qMax(floor, points.isEmpty() ? 0.0 : m_pointOffset[nearest]);
        m_wayPointOffset.append(floor);
    }
}

bool NaviManager::startGPSNavi()
{
    // Both start paths run the same timed advance along the line; the flag only decides whether
    // emulatorNaviEnded follows arrival.
    return start(false);
}

bool NaviManager::startEmulatorNavi()
{
    return start(true);
}

bool NaviManager::start(bool emulator)
{
    if (!hasRoute()) {
        if (NaviManagerDelegate *d = delegate())
            d->error(this, NaviError { NaviError::InvalidRequest, 0, QStringLiteral("no route") });
        return false;
    }
    stopNavi();
    m_navigating = true;
    m_emulator = emulator;
    m_arrived = false;
    m_travelled = 0;
    m_nextStepPrompt = 0;
    m_nextWayPoint = 0;
    if (NaviManagerDelegate *d = delegate())
        d->naviStarted(this);
    // The delegate may have stopped guidance inside naviStarted.
    if (!m_navigating)
        return true;
    // Publishes the start position and the first step prompt; a zero-length route arrives here at
    // once, and then no timer is started.
    advanceTo(0);
    if (m_navigating && !m_arrived) {
        // The scheduler is kept so the timer is cancelled on the same one.
        m_timerScheduler = Scheduler::instance();
        m_timer = m_timerScheduler->every(m_tickMs, this, [this]() { tick(); });
    }
    return true;
}

void NaviManager::stopNavi()
{
    // Route and travelled distance are kept, so naviInfo still describes where guidance stopped;
    // only queued prompts are dropped.
    m_navigating = false;
    m_held.clear();
    if (m_timerScheduler)
        m_timerScheduler->cancel(m_timer);
    m_timer = 0;
}

void NaviManager::tick()
{
    if (!m_navigating)
        return;
    // Queued prompts go out before this tick's new ones, keeping their order.
    flushHeldPrompts();
    if (m_navigating)
        advanceTo(qMin(m_total, m_travelled + m_speed * m_tickMs / 1000.0));
}

void NaviManager::advanceTo(double travelled)
{
    m_travelled = qBound(0.0, travelled, m_total);
    // Order: position, then passed waypoints, then every step start passed (a long jump announces
    // each in turn), then arrival.
    publishPosition();
    while (m_navigating && m_nextWayPoint < m_wayPointOffset.size()
        && m_wayPointOffset[m_nextWayPoint] <= m_travelled + kEpsilon) {
        const int index = m_nextWayPoint++;
        if (NaviManagerDelegate *d = delegate())
            d->arrivedWayPoint(this, index);
    }
    while (m_navigating && m_nextStepPrompt < m_stepStart.size()
        && m_stepStart[m_nextStepPrompt] <= m_travelled + kEpsilon) {
        const int step = m_nextStepPrompt++;
        // Every step after the first is preceded by a short cue; say drops it rather than queue it
        // when sound is busy.
        if (step > 0)
            say(QStringLiteral("叮"), kDingSound);
        const NaviStep &s = m_route.steps[step];
        // Falls back to the drawn length when the service gave no step distance.
        const int metres = s.distance > 0 ? s.distance : int(std::lround(lengthOfStep(step)));
        if (m_navigating)
            say(guidanceText(m_route, step, metres), kGuidanceSound);
    }
    if (m_navigating && m_travelled >= m_total - kEpsilon)
        arrive();
}

void NaviManager::arrive()
{
    m_arrived = true;
    // Copied first because arrivedDestination may start a new run and change m_emulator.
    const bool emulator = m_emulator;
    if (m_timerScheduler)
        m_timerScheduler->cancel(m_timer);
    m_timer = 0;
    say(QStringLiteral("已到达目的地，本次导航结束"), kGuidanceSound);
    m_navigating = false;
    if (NaviManagerDelegate *d = delegate())
        d->arrivedDestination(this);
    if (emulator) {
        if (NaviManagerDelegate *d = delegate())
            d->emulatorNaviEnded(this);
    }
}

int NaviManager::stepAt(double travelled) const
{
    // Last step whose start has been reached; with equal starts the later step wins, and no steps
    // gives 0.
    int step = 0;
    for (int i = 0; i < m_stepStart.size(); ++i)
        if (m_stepStart[i] <= travelled + kEpsilon)
            step = i;
    return step;
}

double NaviManager::lengthOfStep(int step) const
{
    if (step < 0 || step >= m_stepStart.size())
        return 0;
    // A step runs to the next step's start, or to the end of the line for the last one.
    const double end = step + 1 < m_stepStart.size() ? m_stepStart[step + 1] : m_total;
    return qMax(0.0, end - m_stepStart[step]);
}

Coordinate NaviManager::currentLocation() const
{
    const QList<Coordinate> &points = m_route.polyline;
    if (points.isEmpty())
        return {};
    // Interpolates between the points around the travelled distance, e.g. offsets 0, 100, 150 and
    // 120 travelled give 0.4 of the way from the second to the third.
    const auto it = std::upper_bound(m_pointOffset.cbegin(), m_pointOffset.cend(), m_travelled);
    const qsizetype after = it - m_pointOffset.cbegin();
    if (after <= 0)
        return points.first();
    if (after >= points.size())
        return points.last();
    const double span = m_pointOffset[after] - m_pointOffset[after - 1];
    const double f = span > kEpsilon ? (m_travelled - m_pointOffset[after - 1]) / span : 0.0;
    const Coordinate &a = points[after - 1];
    const Coordinate &b = points[after];
    return Coordinate { a.latitude + (b.latitude - a.latitude) * f, a.longitude + (b.longitude - a.longitude) * f };
}

NaviInfo NaviManager::naviInfo() const
{
    NaviInfo info;
    info.location = currentLocation();
    if (m_route.steps.isEmpty())
        return info;
    const int step = stepAt(m_travelled);
    const NaviStep &s = m_route.steps[step];
    info.stepIndex = step;
    info.currentRoad = s.road;
    info.action = s.action;
    info.lastStep = step == m_route.steps.size() - 1;
    info.nextRoad = info.lastStep ? QString() : m_route.steps[step + 1].road;
    const double length = lengthOfStep(step);
    const double left = qMax(0.0, m_stepStart[step] + length - m_travelled);
    info.stepRemainingDistance = serviceMetres(s, left, length);
    int remaining = info.stepRemainingDistance;
    for (int i = step + 1; i < m_route.steps.size(); ++i)
        remaining += m_route.steps[i].distance > 0 ? m_route.steps[i].distance : int(std::lround(lengthOfStep(i)));
    info.routeRemainingDistance = remaining;
    // The service's duration is scaled by the share of distance left, e.g. 600 s over 6000 with
    // 1500 left gives 150 s; without a route distance, remaining / m_speed is used.
    info.routeRemainingTime = m_route.distance > 0
        ? int(std::lround(double(m_route.duration) * remaining / m_route.distance))
        : int(std::lround(remaining / m_speed));
    return info;
}

void NaviManager::publishPosition()
{
    const NaviInfo info = naviInfo();
    // locationUpdated goes out even when guidance has stopped; NaviInfo updates only while
    // navigating.
    if (NaviManagerDelegate *d = delegate())
        d->locationUpdated(this, info.location);
    if (!m_navigating)
        return;
    if (NaviManagerDelegate *d = delegate())
        d->naviInfoUpdated(this, info);
    if (m_navigating && m_viewController)
        m_viewController->updateNaviInfo(info);
}

void NaviManager::say(const QString &text, int soundType)
{
    NaviManagerDelegate *d = delegate();
    // Without a delegate nothing is said or queued.
    if (!d)
        return;
    // Any non-zero answer counts as busy; once something is queued, later guidance queues behind
    // it to keep order, and other sound types are dropped.
    if (!m_held.isEmpty() || d->isNaviSoundPlaying(this) != 0) {
        // Minor cues are not worth saying late.
        if (soundType == kGuidanceSound)
            m_held.append(Prompt { text, soundType });
        return;
    }
    d->playNaviSound(this, text, soundType);
}

void NaviManager::flushHeldPrompts()
{
    while (m_navigating && !m_held.isEmpty()) {
        NaviManagerDelegate *d = delegate();
        // Stops at the first sign of a busy sound, leaving the rest for the next tick.
        if (!d || d->isNaviSoundPlaying(this) != 0)
            return;
        const Prompt p = m_held.takeFirst();
        d->playNaviSound(this, p.text, p.soundType);
    }
}

bool NaviManager::readNaviInfoManual()
{
    if (!m_navigating || m_route.steps.isEmpty())
        return false;
    const NaviInfo info = naviInfo();
    int metres = info.stepRemainingDistance;
    // Rounds to the nearest ten from 10 up, halves away from zero: 347 and 345 both become 350.
    if (metres >= 10)
        metres = int(std::lround(metres / 10.0)) * 10;
    if (NaviManagerDelegate *d = delegate())
        d->playNaviSound(this, guidanceText(m_route, info.stepIndex, metres), kGuidanceSound);
    return true;
}

QString NaviManager::distanceText(int metres)
{
    // Below 1000 the value is given in metres, clamped to 0; otherwise in kilometres with one
    // decimal and a trailing ".0" dropped: 1500 gives 1.5, 2000 gives 2.
    if (metres < 1000)
        return QString::number(qMax(0, metres)) + QStringLiteral("米");
    QString km = QString::number(metres / 1000.0, 'f', 1);
    if (km.endsWith(QLatin1String(".0")))
        km.chop(2);
    return km + QStringLiteral("公里");
}

QString NaviManager::guidanceText(const NaviRoute &route, int stepIndex, int metresLeft)
{
    // Out-of-range steps give an empty text.
    if (stepIndex < 0 || stepIndex >= route.steps.size())
        return {};
    const NaviStep &step = route.steps[stepIndex];
    const bool last = stepIndex == route.steps.size() - 1;
    const QString distance = distanceText(metresLeft);
    // With an action: distance then action, plus the next road when there is one. Without one: the
    // last step announces arrival, others say to keep going, naming the road when known.
    if (!step.action.isEmpty()) {
        QString text = QStringLiteral("前方") + distance + step.action;
        const QString next = last ? QString() : route.steps[stepIndex + 1].road;
        if (!next.isEmpty())
            text += QStringLiteral("，进入") + next;
        return text;
    }
    if (last)
        return QStringLiteral("前方") + distance + QStringLiteral("到达目的地");
    if (!step.road.isEmpty())
        return QStringLiteral("沿") + step.road + QStringLiteral("继续行驶") + distance;
    return QStringLiteral("继续行驶") + distance;
}
