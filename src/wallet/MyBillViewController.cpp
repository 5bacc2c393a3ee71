/*
 * Shows the bill tabs without the refund list by calling MoneyDetailViewController::attachBillTabs
 * with false, and keeps the returned container sized to the page on every resize.
 */
#include "wallet/MyBillViewController.h"

#include "ui/TabContainer.h"
#include "wallet/MoneyDetailViewController.h"

MyBillViewController::MyBillViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void MyBillViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的账单"));
    m_container = MoneyDetailViewController::attachBillTabs(this, false);
}

void MyBillViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_container)
        m_container->setGeometry(rect());
}
