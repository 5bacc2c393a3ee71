/*
 * Lists NotCharged orders using ID2 cells and a fixed 99-pixel row, leaving the remaining settings
 * out.
 */
#include "charging/NotChargingViewController.h"

#include "charging/NotChargingTableViewCell.h"
#include "charging/ChargeCodeState.h"

NotChargingViewController::NotChargingViewController(QWidget *parent)
    : ChargeCodeListViewController(
        { [](qint64 state) { return state == ChargeCodeState::NotCharged; }, QStringLiteral("ID2"),
            [](const QString &id) { return new NotChargingTableViewCell(id); },
            [](const ChargeCodeOrder &) { return 99; } },
        parent)
{
}
