#pragma once

#include "map/Coordinate.h"
#include "map/NaviManager.h"
#include "map/NaviViewController.h"

#include <QPointer>

// The navigation objects a screen that starts routes is handed by the screen that opens it: the shared manager, its
// navigation screen and the last route's end points.
struct NaviObjects {
    QPointer<NaviManager> naviManager;
    QPointer<NaviViewController> naviViewController;
    Coordinate startNavPoint, endNavPoint;
};
