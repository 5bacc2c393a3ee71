#pragma once

#include "wallet/BillListViewController.h"

// What charge codes took from the account.
class ChargeCodeMoneyViewController : public BillListViewController {
    Q_OBJECT
public:
    explicit ChargeCodeMoneyViewController(QWidget *parent = nullptr);
};
