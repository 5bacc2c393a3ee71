#pragma once

#include "ui/ViewController.h"

class TabContainer;

// The bills with four tabs (全部, 充值, 充电, 充电码: no refunds).
class MyBillViewController : public ViewController {
    Q_OBJECT
public:
    explicit MyBillViewController(QWidget *parent = nullptr);

    TabContainer *container() const { return m_container; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TabContainer *m_container = nullptr;
};
