#pragma once

#include "wallet/BillListViewController.h"

// The top-ups of the account.
class TopUpMoneyViewController : public BillListViewController {
    Q_OBJECT
public:
    explicit TopUpMoneyViewController(QWidget *parent = nullptr);
};
