/*
 * Asks the system opener for a driving route with traffic from the current location to the given
 * place, and shows a toast when that fails.
 */
#include "app/SystemMapsRoute.h"

#include "app/PmMessageView.h"
#include "device/SystemOpener.h"

void SystemMapsRoute::open(const Coordinate &end, const QString &name)
{
    MapLaunchOptions options;
    options.directionsMode = MapLaunchOptions::DirectionsMode::Driving;
    options.showsTraffic = true;
    if (!SystemOpener::openMaps({ MapItem::currentLocation(), MapItem::place(end, name) }, options))
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("无法打开地图"), true);
}
