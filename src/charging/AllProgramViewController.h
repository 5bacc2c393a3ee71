#pragma once

#include "charging/ChargeCodeListViewController.h"

// The "全部" list: every order but the cancelled and the unpaid ones.
class AllProgramViewController : public ChargeCodeListViewController {
    Q_OBJECT
public:
    explicit AllProgramViewController(QWidget *parent = nullptr);
};
