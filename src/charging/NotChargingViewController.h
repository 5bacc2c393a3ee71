/*
 * Declares the not-charged list, which its constructor configures entirely.
 */
#pragma once

#include "charging/ChargeCodeListViewController.h"

// The "未充电" list.
class NotChargingViewController : public ChargeCodeListViewController {
    Q_OBJECT
public:
    explicit NotChargingViewController(QWidget *parent = nullptr);
};
