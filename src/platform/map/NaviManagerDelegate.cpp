/*
 * Default bodies for every delegate callback. Each ignores its arguments and does nothing, so a
 * delegate overrides only the callbacks it cares about and the manager can call any of them
 * without checking.
 */
#include "map/NaviManagerDelegate.h"

NaviManagerDelegate::~NaviManagerDelegate() = default;

void NaviManagerDelegate::routeReady(NaviManager *)
{
}

void NaviManagerDelegate::routeFailed(NaviManager *, const NaviError &)
{
}

void NaviManagerDelegate::didPresentNaviViewController(NaviManager *)
{
}

void NaviManagerDelegate::didDismissNaviViewController(NaviManager *)
{
}

void NaviManagerDelegate::playNaviSound(NaviManager *, const QString &, int)
{
}

int NaviManagerDelegate::isNaviSoundPlaying(NaviManager *)
{
    // Zero means no prompt is reported as still playing, so a delegate that does not override this
    // never makes guidance prompts wait.
    return 0;
}

void NaviManagerDelegate::naviStarted(NaviManager *)
{
}

void NaviManagerDelegate::emulatorNaviEnded(NaviManager *)
{
}

void NaviManagerDelegate::arrivedDestination(NaviManager *)
{
}

void NaviManagerDelegate::arrivedWayPoint(NaviManager *, int)
{
}

void NaviManagerDelegate::locationUpdated(NaviManager *, const Coordinate &)
{
}

void NaviManagerDelegate::naviInfoUpdated(NaviManager *, const NaviInfo &)
{
}

void NaviManagerDelegate::trafficUpdated(NaviManager *)
{
}

void NaviManagerDelegate::needRecalculateRouteForYaw(NaviManager *)
{
}

void NaviManagerDelegate::error(NaviManager *, const NaviError &)
{
}
