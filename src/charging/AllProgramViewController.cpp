/*
 * Sets up the all-states list: it keeps every state except cancelled and unpaid, makes
 * AllProgramTableViewCell rows under reuse id "ID1", sizes them by state and turns on the all-list
 * behaviour.
 */
#include "charging/AllProgramViewController.h"

#include "charging/AllProgramTableViewCell.h"
#include "charging/ChargeCodeState.h"

AllProgramViewController::AllProgramViewController(QWidget *parent)
    : ChargeCodeListViewController(
        { [](qint64 state) { return state != ChargeCodeState::Cancelled && state != ChargeCodeState::NotPaid; },
            QStringLiteral("ID1"), [](const QString &id) { return new AllProgramTableViewCell(id); },
            &AllProgramTableViewCell::heightFor, true },
        parent)
{
}
