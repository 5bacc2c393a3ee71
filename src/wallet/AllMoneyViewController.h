#pragma once

#include "wallet/BillListViewController.h"

// Every movement of the account, page by page: pull to load page 1 afresh, scroll to the end for the next.
class AllMoneyViewController : public BillListViewController {
    Q_OBJECT
public:
    explicit AllMoneyViewController(QWidget *parent = nullptr);
    ~AllMoneyViewController() override;

    int pageCount() const { return m_page; }

    void requestForDataWithPage(int page);
    void creatRefresh();
    void pullRefresh();
    void pushRefresh();

    int heightForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    int m_page = 1;
    bool m_isPull = false;
};
