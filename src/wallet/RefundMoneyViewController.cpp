/*
 * A bill list built with the "04" and "ID4" settings; the rest matches the top-up list.
 */
#include "wallet/RefundMoneyViewController.h"

RefundMoneyViewController::RefundMoneyViewController(QWidget *parent)
    : BillListViewController(
        { QStringLiteral("04"), QStringLiteral("+"), QStringLiteral("ID4"), 49, false, false }, parent)
{
}
