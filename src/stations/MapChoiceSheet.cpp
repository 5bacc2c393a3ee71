/*
 * Shows the map-choice sheet and routes the tapped index. The first show forwards a tap to chosen
 * only while context still exists; the second wraps chosen so that choose() follows it.
 */
#include "stations/MapChoiceSheet.h"

#include "app/SystemMapsRoute.h"
#include "stations/ChargingViewController.h"
#include "ui/ActionSheet.h"

#include <QPointer>

ActionSheet *MapChoiceSheet::show(const QObject *context, std::function<void(int index)> chosen)
{
    auto *sheet = new ActionSheet(QStringLiteral("请选择地图"), QStringLiteral("取消"), QString(),
                                  {QStringLiteral("iPhone自带地图导航"), QStringLiteral("高德地图导航")});
    sheet->setObjectName(QStringLiteral("mapChoice"));
    // The guard goes null when context is destroyed, so a later tap does nothing.
    QPointer<const QObject> guard(context);
    QObject::connect(sheet, &ButtonOverlay::clicked, sheet, [guard, chosen](int index) {
        if (guard && chosen)
            chosen(index);
    });
    sheet->show();
    return sheet;
}

ActionSheet *MapChoiceSheet::show(
    const QObject *context, const Coordinate &end, const QString &name, std::function<void(int index)> chosen)
{
    return show(context, [end, name, chosen](int index) {
        if (chosen)
            chosen(index);
        // Runs even when chosen is empty, but only through the guarded show, so only while context
        // lives.
        choose(index, end, name);
    });
}

void MapChoiceSheet::choose(int index, const Coordinate &end, const QString &name)
{
    // Any other index, cancel's included, opens nothing.
    if (index == SystemMap)
        SystemMapsRoute::open(end, name);
    else if (index == InApp)
        ChargingViewController::calculateRouteTo(end);
}
