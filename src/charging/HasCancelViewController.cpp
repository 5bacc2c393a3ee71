/*
 * Lists Cancelled orders using ID5 cells 99 pixels high, and passes two more flags, false and
 * true, as NotPay does too.
 */
#include "charging/HasCancelViewController.h"

#include "charging/HasCancelTableViewCell.h"
#include "charging/ChargeCodeState.h"

HasCancelViewController::HasCancelViewController(QWidget *parent)
    : ChargeCodeListViewController(
        { [](qint64 state) { return state == ChargeCodeState::Cancelled; }, QStringLiteral("ID5"),
            [](const QString &id) { return new HasCancelTableViewCell(id); },
            [](const ChargeCodeOrder &) { return 99; }, false, true },
        parent)
{
}
