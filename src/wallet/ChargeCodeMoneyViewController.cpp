/*
 * The charge-code tab has type "03", a fixed "-", "ID4" and 49-high rows without icon.
 */
#include "wallet/ChargeCodeMoneyViewController.h"

ChargeCodeMoneyViewController::ChargeCodeMoneyViewController(QWidget *parent)
    : BillListViewController(
        { QStringLiteral("03"), QStringLiteral("-"), QStringLiteral("ID4"), 49, false, false }, parent)
{
}
