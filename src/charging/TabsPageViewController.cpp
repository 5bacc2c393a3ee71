/*
 * Hosts a single TabContainer that covers the whole page. makeContainer creates it on first call
 * and returns the same one on later calls. resizeEvent keeps it the size of the page, and it is
 * the only child reported for appearance calls.
 */
#include "charging/TabsPageViewController.h"

#include "ui/TabContainer.h"

TabsPageViewController::TabsPageViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

TabContainer *TabsPageViewController::makeContainer()
{
    if (!m_container) {
        m_container = new TabContainer(this);
        m_container->setGeometry(rect());
        m_container->show();
    }
    return m_container;
}

QList<ViewController *> TabsPageViewController::appearanceChildren() const
{
    if (m_container)
        return {m_container.data()};
    return {};
}

void TabsPageViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_container)
        m_container->setGeometry(rect());
}
