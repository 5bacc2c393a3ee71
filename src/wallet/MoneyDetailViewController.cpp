/*
 * Builds the bill page: a tab container that fills the page, with one list per kind of money
 * movement, each titled and loaded before it is added as a tab. attachBillTabs is static, so
 * MyBillViewController reuses it with refunds turned off. viewDidLoad stores the container it
 * returns, and resizeEvent keeps that container at the page's full rect once it exists.
 */
#include "wallet/MoneyDetailViewController.h"

#include "ui/NavigationController.h"
#include "ui/TabContainer.h"
#include "wallet/AllMoneyViewController.h"
#include "wallet/BackBarButton.h"
#include "wallet/ChargeCodeMoneyViewController.h"
#include "wallet/ChargeMoneyViewController.h"
#include "wallet/RefundMoneyViewController.h"
#include "wallet/TopUpMoneyViewController.h"

MoneyDetailViewController::MoneyDetailViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

TabContainer *MoneyDetailViewController::attachBillTabs(ViewController *page, bool withRefunds)
{
    // The title is set before loading because the loop below takes each tab's label from title().
    // The lambda returns the list so it can be used inside the initializer list.
    const auto made = [](ViewController *list, const QString &title) {
        list->setTitle(title);
        list->loadViewIfNeeded();
        return list;
    };
    QList<ViewController *> lists { made(new AllMoneyViewController, QStringLiteral("全部")),
        made(new TopUpMoneyViewController, QStringLiteral("充值")),
        made(new ChargeMoneyViewController, QStringLiteral("充电")),
        made(new ChargeCodeMoneyViewController, QStringLiteral("充电码")) };
    // Refunds are appended last, so indices 0–3 name the same four lists whatever withRefunds is;
    // the colour lines below rely on that.
    if (withRefunds)
        lists.append(made(new RefundMoneyViewController, QStringLiteral("退费")));
    // Only indices 0, 2 and 3 get a colour here; top-up at index 1 and refunds at index 4 keep
    // their own background.
    lists[0]->setBackgroundColor(QColor(0x99, 0x66, 0x33));
    lists[2]->setBackgroundColor(QColor(0xFF, 0x80, 0x00));
    lists[3]->setBackgroundColor(QColor(0xFF, 0x00, 0xFF));

    // The container is a child widget of the page, so Qt deletes it along with the page.
    auto *container = new TabContainer(page);
    for (ViewController *list : lists)
        container->addPage(list->title(), list);
    container->setGeometry(page->rect());
    container->show();
    BackBarButton::install(page);
    return container;
}

void MoneyDetailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的账单"));
    // m_container stays null until this call, so a resize that comes before the view loads skips
    // the geometry update.
    m_container = attachBillTabs(this, true);
}

void MoneyDetailViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_container)
        m_container->setGeometry(rect());
}
