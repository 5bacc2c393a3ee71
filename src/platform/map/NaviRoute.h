#pragma once

#include "map/NaviError.h"
#include "map/NaviStep.h"

#include <QJsonValue>
#include <optional>

// A driving route as the map vendor's route service describes it.
struct NaviRoute {
    int distance = 0; // metres
    int duration = 0; // seconds
    QList<NaviStep> steps;
    // The steps' polylines joined, without the point each step repeats from the one before.
    QList<Coordinate> polyline;

    bool isEmpty() const { return steps.isEmpty() || polyline.isEmpty(); }

    // The first path of a driving reply ({"status":"1","route":{"paths":[...]}}); nullopt with error set otherwise.
    static std::optional<NaviRoute> fromReply(const QJsonValue &reply, NaviError *error);
    // "lon,lat;lon,lat;…"; malformed pairs are skipped.
    static QList<Coordinate> parsePolyline(const QString &text);
};
