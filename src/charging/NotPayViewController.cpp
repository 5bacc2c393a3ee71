/*
 * Lists NotPaid orders using ID6 cells 99 pixels high, and passes the same false and true flags as
 * the cancelled list.
 */
#include "charging/NotPayViewController.h"

#include "charging/NotPayTableViewCell.h"
#include "charging/ChargeCodeState.h"

NotPayViewController::NotPayViewController(QWidget *parent)
    : ChargeCodeListViewController(
        { [](qint64 state) { return state == ChargeCodeState::NotPaid; }, QStringLiteral("ID6"),
            [](const QString &id) { return new NotPayTableViewCell(id); }, [](const ChargeCodeOrder &) { return 99; },
            false, true },
        parent)
{
}
