#pragma once

#include "charging/ChargeCodeListViewController.h"

// The "已取消" list; no tab shows it.
class HasCancelViewController : public ChargeCodeListViewController {
    Q_OBJECT
public:
    explicit HasCancelViewController(QWidget *parent = nullptr);
};
