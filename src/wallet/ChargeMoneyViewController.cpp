/*
 * The charging tab has type "02", a fixed "-", "ID3", no icon and the network-fault message.
 */
#include "wallet/ChargeMoneyViewController.h"

ChargeMoneyViewController::ChargeMoneyViewController(QWidget *parent)
    : BillListViewController(
        { QStringLiteral("02"), QStringLiteral("-"), QStringLiteral("ID3"), 49, false, true }, parent)
{
}
