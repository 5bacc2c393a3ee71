/*
 * A page with only a title and a back button that pops it; the tab bar is hidden while it shows
 * and shown again as it goes.
 */
#include "charging/AppointmentViewController.h"

#include "charging/ChargingPage.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

AppointmentViewController::AppointmentViewController(QWidget *parent)
    : ViewController(parent)
{
    // The navigation stack settles the bar after every push and pop; this keeps it hidden while the page shows.
    setHidesBottomBarWhenPushed(true);
}

void AppointmentViewController::viewDidLoad()
{
    setBackgroundColor(ChargingPage::kBackground);
    setTitle(QStringLiteral("预约"));
    createUI();
}

void AppointmentViewController::createUI()
{
    // The back button pops this page off the navigation stack, animated.
    ChargingPage::setBackButton(this, [this] { buttonClick(); });
}

void AppointmentViewController::buttonClick()
{
    navigationController()->popViewController(true);
}

void AppointmentViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Only when the page sits under a tab bar controller; otherwise no bar is touched.
    if (TabBarController *tabs = tabBarController())
        tabs->setTabBarHidden(true);
}

void AppointmentViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Restores the bar that viewWillAppear hid.
    if (TabBarController *tabs = tabBarController())
        tabs->setTabBarHidden(false);
}
