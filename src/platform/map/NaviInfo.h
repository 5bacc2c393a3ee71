#pragma once

#include "map/Coordinate.h"

#include <QString>

// Where guidance stands: the step under way and what is left.
struct NaviInfo {
    int stepIndex = 0;
    QString currentRoad;
    QString action; // the manoeuvre ending this step; empty when none
    QString nextRoad; // the road after it; empty on the last step
    bool lastStep = false;
    int stepRemainingDistance = 0; // metres to the manoeuvre
    int routeRemainingDistance = 0; // metres
    int routeRemainingTime = 0; // seconds
    Coordinate location;
};
