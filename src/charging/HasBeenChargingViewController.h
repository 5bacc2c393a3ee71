/*
 * Declares the charged-code list, which its constructor configures entirely.
 */
#pragma once

#include "charging/ChargeCodeListViewController.h"

// The "已充电" list.
class HasBeenChargingViewController : public ChargeCodeListViewController {
    Q_OBJECT
public:
    explicit HasBeenChargingViewController(QWidget *parent = nullptr);
};
