#pragma once

#include "ui/ViewController.h"

class TabContainer;

// The bills: one tab per kind of movement (全部, 充值, 充电, 充电码, 退费).
class MoneyDetailViewController : public ViewController {
    Q_OBJECT
public:
    explicit MoneyDetailViewController(QWidget *parent = nullptr);

    TabContainer *container() const { return m_container; }

    // Makes the lists (each sends its request as it is made) and puts them in a tab container under this page.
    static TabContainer *attachBillTabs(ViewController *page, bool withRefunds);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TabContainer *m_container = nullptr;
};
