#pragma once

#include "ui/TabBarController.h"

// The tab shell: the station map, charging, the service page and the mine tab, each in its own MyNavgation.
class MyTabBarController : public TabBarController {
    Q_OBJECT
public:
    explicit MyTabBarController(QWidget *parent = nullptr);

    // Nothing reads or writes it.
    int selectInteger = 0;

protected:
    void viewDidLoad() override;
};
