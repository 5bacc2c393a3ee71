/*
 * A bill list built with the "01" and "ID2" settings; the rest matches the refund list.
 */
#include "wallet/TopUpMoneyViewController.h"

TopUpMoneyViewController::TopUpMoneyViewController(QWidget *parent)
    : BillListViewController(
        { QStringLiteral("01"), QStringLiteral("+"), QStringLiteral("ID2"), 49, false, false }, parent)
{
}
