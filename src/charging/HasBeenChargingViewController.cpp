/*
 * Sets up the shared list for Charged orders: reuse id ID3, HasBeenCharging cells, and a fixed
 * 148-pixel row for every order.
 */
#include "charging/HasBeenChargingViewController.h"

#include "charging/HasBeenChargingTableViewCell.h"
#include "charging/ChargeCodeState.h"

HasBeenChargingViewController::HasBeenChargingViewController(QWidget *parent)
    : ChargeCodeListViewController(
        { [](qint64 state) { return state == ChargeCodeState::Charged; }, QStringLiteral("ID3"),
            [](const QString &id) { return new HasBeenChargingTableViewCell(id); },
            [](const ChargeCodeOrder &) { return 148; } },
        parent)
{
}
