#pragma once

#include "charging/TabsPageViewController.h"

// "扫描记录": the scan records under four tabs, all, not yet used, used and expired.
class ScanListViewController : public TabsPageViewController {
    Q_OBJECT
public:
    explicit ScanListViewController(QWidget *parent = nullptr);

    void creatLeftBar();
    void createView();
    void leftClick();

protected:
    void viewDidLoad() override;
};
