/*
 * Declares the expired list, which its constructor configures entirely.
 */
#pragma once

#include "charging/ChargeCodeListViewController.h"

// The "已过期" list.
class OverdueChargingViewController : public ChargeCodeListViewController {
    Q_OBJECT
public:
    explicit OverdueChargingViewController(QWidget *parent = nullptr);
};
