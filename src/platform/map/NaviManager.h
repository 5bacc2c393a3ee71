#pragma once

#include "foundation/Scheduler.h"
#include "map/Coordinate.h"
#include "map/NaviError.h"
#include "map/NaviInfo.h"
#include "map/NaviRoute.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

class HttpOperation;
class NaviManagerDelegate;
class NaviViewController;

// Driving routes from the map vendor's route service, and guidance along them. A desktop has no GPS
// under way, so guidance is simulated: every tick the position moves along the route at a set speed,
// and each step's prompt goes to the delegate as the step begins.
class NaviManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTickMs = 1000;
    static constexpr double kDefaultSpeed = 15.0; // metres a second
    static constexpr int kGuidanceSound = 1;
    static constexpr int kDingSound = 8;

    explicit NaviManager(QObject *parent = nullptr);
    ~NaviManager() override;

    // Not owned. A delegate that is also a QObject is dropped once it is destroyed.
    void setDelegate(NaviManagerDelegate *delegate);
    NaviManagerDelegate *delegate() const;

    // Asks for a route from the first start to the last end through the way points; the answer comes as
    // routeReady or routeFailed. A request under way is dropped. False (and nothing sent) without start or end.
    bool calculateDriveRoute(const QList<Coordinate> &starts, const QList<Coordinate> &ends,
        const QList<Coordinate> &wayPoints, int strategy);
    bool isCalculating() const;
    // The last ready route.
    const NaviRoute &naviRoute() const { return m_route; }
    bool hasRoute() const { return !m_route.isEmpty(); }

    // Shows the guidance screen over the whole window, then tells the delegate.
    void presentNaviViewController(NaviViewController *controller, bool animated);
    // Takes it down (it stays alive for the next route), then tells the delegate.
    void dismissNaviViewController(bool animated);
    NaviViewController *naviViewController() const { return m_viewController; }

    // Guidance along the ready route; false (and an error callback) without one.
    bool startGPSNavi();
    // The same run, ending with emulatorNaviEnded after the arrival.
    bool startEmulatorNavi();
    void stopNavi();
    bool isNavigating() const { return m_navigating; }
    // Speaks the current guidance again; false when nothing is under way.
    bool readNaviInfoManual();

    // Simulation speed and tick; a change applies from the next start.
    void setSimulationSpeed(double metresPerSecond) { m_speed = qMax(0.1, metresPerSecond); }
    double simulationSpeed() const { return m_speed; }
    void setTickInterval(int ms) { m_tickMs = qMax(1, ms); }
    int tickInterval() const { return m_tickMs; }

    NaviInfo naviInfo() const;
    Coordinate currentLocation() const;

    // "前方200米左转，进入阜通东大街" for a step with that much left of it.
    static QString guidanceText(const NaviRoute &route, int stepIndex, int metresLeft);
    // "200米", "1.5公里".
    static QString distanceText(int metres);

private:
    struct Prompt {
        QString text;
        int soundType;
    };

    void routeArrived(const QJsonValue &reply);
    void prepareSimulation();
    bool start(bool emulator);
    void tick();
    void advanceTo(double travelled);
    int stepAt(double travelled) const;
    double lengthOfStep(int step) const;
    void publishPosition();
    void say(const QString &text, int soundType);
    void flushHeldPrompts();
    void arrive();

    NaviManagerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    QPointer<HttpOperation> m_request;
    NaviRoute m_route;
    QList<Coordinate> m_wayPoints;
    QPointer<NaviViewController> m_viewController;

    // Simulation: distances along the route's geometry in metres.
    QVector<double> m_pointOffset;
    QVector<double> m_stepStart;
    QVector<double> m_wayPointOffset;
    double m_total = 0;
    double m_travelled = 0;
    int m_nextStepPrompt = 0;
    int m_nextWayPoint = 0;
    bool m_navigating = false;
    bool m_emulator = false;
    bool m_arrived = false;
    QList<Prompt> m_held;
    double m_speed = kDefaultSpeed;
    int m_tickMs = kDefaultTickMs;
    Scheduler::TimerId m_timer = 0;
    QPointer<Scheduler> m_timerScheduler;
};
