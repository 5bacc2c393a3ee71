/*
 * Declares the refund list, which adds only its construction to BillListViewController.
 */
#pragma once

#include "wallet/BillListViewController.h"

// Refunds to the account.
class RefundMoneyViewController : public BillListViewController {
    Q_OBJECT
public:
    explicit RefundMoneyViewController(QWidget *parent = nullptr);
};
