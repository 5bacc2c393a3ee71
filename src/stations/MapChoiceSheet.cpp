#include "stations/MapChoiceSheet.h"

#include "device/SystemOpener.h"
#include "stations/ChargingViewController.h"
#include "ui/ActionSheet.h"

#include <QPointer>

void MapChoiceSheet::show(const QObject *context, const Coordinate &end, const QString &name,
                          std::function<void(int index)> chosen)
{
    auto *sheet = new ActionSheet(QStringLiteral("请选择地图"), QStringLiteral("取消"), QString(),
                                  {QStringLiteral("iPhone自带地图导航"), QStringLiteral("高德地图导航")});
    sheet->setObjectName(QStringLiteral("mapChoice"));
    QPointer<const QObject> guard(context);
    QObject::connect(sheet, &ButtonOverlay::clicked, sheet, [guard, end, name, chosen](int index) {
        if (!guard)
            return;
        if (chosen)
            chosen(index);
        choose(index, end, name);
    });
    sheet->show();
}

void MapChoiceSheet::choose(int index, const Coordinate &end, const QString &name)
{
    if (index == 0) {
        MapLaunchOptions options;
        options.directionsMode = MapLaunchOptions::DirectionsMode::Driving;
        options.showsTraffic = true;
        SystemOpener::openMaps({MapItem::currentLocation(), MapItem::place(end, name)}, options);
    } else if (index == 1) {
        ChargingViewController::calculateRouteTo(end);
    }
}
