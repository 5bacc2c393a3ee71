#pragma once

#include "charging/TabsPageViewController.h"

#include <QPointer>

class ChargeCodeListViewController;

// "预购充电码记录": the charge codes by state under four tabs; the cancelled and unpaid lists load but no tab shows
// them.
class RecordViewController : public TabsPageViewController {
    Q_OBJECT
public:
    explicit RecordViewController(QWidget *parent = nullptr);

    // In the order they were made: 全部, 未充电, 已充电, 已过期, 已取消, 未支付.
    QList<ChargeCodeListViewController *> lists() const;

protected:
    void viewDidLoad() override;

private:
    QList<QPointer<ChargeCodeListViewController>> m_lists;
};
