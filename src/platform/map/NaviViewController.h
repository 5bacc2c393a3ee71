#pragma once

#include "map/NaviInfo.h"
#include "map/NaviRoute.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class MapView;
class NaviRouteOverlay;
class NaviTurnIndicator;
class NaviViewControllerDelegate;
class QLabel;

// The guidance screen: the map with the route and the car, the manoeuvre ahead with its distance, what is
// left of the route, a close button and a more button. The map view is the app's when one is given (it is
// borrowed while the screen is up and left for the app to take back), else the screen's own.
class NaviViewController : public ViewController {
    Q_OBJECT
public:
    // Show modes: 0 follows the car closely, 1 shows the whole route.
    static constexpr int kFollowCarMode = 0;
    static constexpr int kOverviewMode = 1;
    static constexpr double kFollowZoom = 17.0;

    explicit NaviViewController(MapView *mapView = nullptr, QWidget *parent = nullptr);
    ~NaviViewController() override;

    // Not owned. A delegate that is also a QObject is dropped once it is destroyed.
    void setDelegate(NaviViewControllerDelegate *delegate);
    NaviViewControllerDelegate *delegate() const;

    int viewShowMode() const { return m_showMode; }
    // 0 or 1; other values are ignored.
    void setViewShowMode(int mode);

    MapView *mapView() const;
    void setRoute(const NaviRoute &route);
    void updateNaviInfo(const NaviInfo &info);

    // What the screen shows, for people and tests alike.
    QString distanceText() const;
    QString instructionText() const;
    QString remainingText() const;

    // "12分钟", "1小时5分钟".
    static QString durationText(int seconds);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void attachMap();
    void detachMap();
    void layoutContent();
    void applyShowMode();
    void showInfo(const NaviInfo &info);

    NaviViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    QPointer<MapView> m_suppliedMap;
    mutable QPointer<MapView> m_ownMap;
    NaviRouteOverlay *m_overlay = nullptr;
    QWidget *m_topPanel = nullptr;
    QWidget *m_bottomBar = nullptr;
    NaviTurnIndicator *m_turnIndicator = nullptr;
    QLabel *m_distanceLabel = nullptr;
    QLabel *m_instructionLabel = nullptr;
    QLabel *m_remainingLabel = nullptr;
    Button *m_closeButton = nullptr;
    Button *m_moreButton = nullptr;

    NaviRoute m_route;
    NaviInfo m_info;
    bool m_hasInfo = false;
    int m_showMode = kFollowCarMode;
};
