#pragma once

#include "map/Coordinate.h"

#include <QList>
#include <QString>

// One leg of a driving route, ending at a manoeuvre.
struct NaviStep {
    QString instruction; // the service's own wording, e.g. "向东行驶200米左转"
    QString road; // the road this step runs along
    QString action; // the manoeuvre at its end, e.g. "左转"; empty: keep going
    int distance = 0; // metres
    int duration = 0; // seconds
    QList<Coordinate> polyline;
};
