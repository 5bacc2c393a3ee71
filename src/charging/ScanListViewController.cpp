/*
 * Builds the scan records page: a title, a back button that pops it, and a tab container holding
 * the all, not used, used and expired lists. The all tab is a ScanAllListViewController, and the
 * not-used tab narrows that same page with its keeps filter.
 */
#include "charging/ScanListViewController.h"

#include "charging/ChargingPage.h"
#include "charging/ScanAllListViewController.h"
#include "charging/ScanNotUseListViewController.h"
#include "charging/ScanOverListViewController.h"
#include "charging/ScanUsedListViewController.h"
#include "ui/NavigationController.h"
#include "ui/TabContainer.h"

ScanListViewController::ScanListViewController(QWidget *parent)
    : TabsPageViewController(parent)
{
}

void ScanListViewController::viewDidLoad()
{
    setTitle(QStringLiteral("扫描记录"));
    setBackgroundColor(ChargingPage::kBackground);
    creatLeftBar();
    createView();
}

void ScanListViewController::creatLeftBar()
{
    ChargingPage::setBackButton(this, [this] { leftClick(); });
}

void ScanListViewController::leftClick()
{
    navigationController()->popViewController(true);
}

void ScanListViewController::createView()
{
    TabContainer *tabs = makeContainer();
    // The pages are made without a parent and handed to the container.
    tabs->addPage(QStringLiteral("  全部  "), new ScanAllListViewController);
    tabs->addPage(QStringLiteral("  未用  "), new ScanNotUseListViewController);
    tabs->addPage(QStringLiteral("  已用  "), new ScanUsedListViewController);
    tabs->addPage(QStringLiteral("  过期  "), new ScanOverListViewController);
}
