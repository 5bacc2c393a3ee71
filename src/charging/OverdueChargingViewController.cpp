/*
 * Lists Expired orders using ID4 cells at a fixed 115 pixels, between the 99 of not-charged rows
 * and the 148 of charged rows.
 */
#include "charging/OverdueChargingViewController.h"

#include "charging/OverdueChargingTableViewCell.h"
#include "charging/ChargeCodeState.h"

OverdueChargingViewController::OverdueChargingViewController(QWidget *parent)
    : ChargeCodeListViewController(
        { [](qint64 state) { return state == ChargeCodeState::Expired; }, QStringLiteral("ID4"),
            [](const QString &id) { return new OverdueChargingTableViewCell(id); },
            [](const ChargeCodeOrder &) { return 115; } },
        parent)
{
}
