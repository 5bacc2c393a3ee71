#pragma once

#include "map/Coordinate.h"

#include <QString>
#include <functional>

class ActionSheet;
class QObject;

// The "请选择地图" sheet of every screen that starts a route (the map screen, the nearby list, station details,
// the favourites and the charging tab): "iPhone自带地图导航" (index 0), "高德地图导航" (index 1), "取消" last.
class MapChoiceSheet {
public:
    enum Index { SystemMap = 0, InApp = 1 };

    // The sheet alone: chosen gets the tapped index while context lives.
    static ActionSheet *show(const QObject *context, std::function<void(int index)> chosen);
    // The sheet with the usual hand-off: chosen (when given) runs first, then choose().
    static ActionSheet *show(
        const QObject *context, const Coordinate &end, const QString &name, std::function<void(int index)> chosen = {});
    // Index 0: the system map from the current location to end, named name (SystemMapsRoute, which says so when
    // nothing opens); 1: in-app navigation from the user's position through the shared navigation manager;
    // anything else: nothing.
    static void choose(int index, const Coordinate &end, const QString &name);
};
