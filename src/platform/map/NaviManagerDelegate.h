#pragma once

#include <QString>

class NaviManager;
struct Coordinate;
struct NaviError;
struct NaviInfo;

// What the navigation manager tells its delegate. Every method has a do-nothing default.
class NaviManagerDelegate {
public:
    virtual ~NaviManagerDelegate();

    virtual void routeReady(NaviManager *manager);
    virtual void routeFailed(NaviManager *manager, const NaviError &error);

    virtual void didPresentNaviViewController(NaviManager *manager);
    virtual void didDismissNaviViewController(NaviManager *manager);

    // A prompt to speak. soundType 1 is spoken guidance; 8 a minor cue (a ding as a manoeuvre is passed).
    virtual void playNaviSound(NaviManager *manager, const QString &text, int soundType);
    // Non-zero while a prompt is still playing; guidance prompts then wait for the next tick.
    virtual int isNaviSoundPlaying(NaviManager *manager);

    virtual void naviStarted(NaviManager *manager);
    virtual void emulatorNaviEnded(NaviManager *manager);
    virtual void arrivedDestination(NaviManager *manager);
    virtual void arrivedWayPoint(NaviManager *manager, int wayPointIndex);
    virtual void locationUpdated(NaviManager *manager, const Coordinate &location);
    virtual void naviInfoUpdated(NaviManager *manager, const NaviInfo &info);
    virtual void trafficUpdated(NaviManager *manager);
    virtual void needRecalculateRouteForYaw(NaviManager *manager);
    virtual void error(NaviManager *manager, const NaviError &error);
};
