#pragma once

#include "wallet/BillListViewController.h"

// What charging took from the account.
class ChargeMoneyViewController : public BillListViewController {
    Q_OBJECT
public:
    explicit ChargeMoneyViewController(QWidget *parent = nullptr);
};
