#pragma once

#include "map/Coordinate.h"

#include <QString>
#include <functional>

class QObject;

// The "请选择地图" sheet of the nearby list, station details and the favourites: the system map from the current
// location, or in-app navigation from the user's position through the shared navigation manager.
class MapChoiceSheet {
public:
    // chosen runs first with the tapped index (cancel last), then the hand-off for that index; nothing once context
    // is gone.
    static void show(const QObject *context, const Coordinate &end, const QString &name,
                     std::function<void(int index)> chosen = {});
    // Index 0: the system map; 1: in-app navigation; anything else: nothing.
    static void choose(int index, const Coordinate &end, const QString &name);
};
