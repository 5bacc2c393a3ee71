#pragma once

#include "charging/ChargeCodeListViewController.h"

// The "未支付" list; no tab shows it.
class NotPayViewController : public ChargeCodeListViewController {
    Q_OBJECT
public:
    explicit NotPayViewController(QWidget *parent = nullptr);
};
