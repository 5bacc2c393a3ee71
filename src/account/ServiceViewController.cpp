/*
 * Sets up the customer-service page's title, background and back button, then places the service
 * call as the last step of loading.
 */
#include "account/ServiceViewController.h"

#include "account/AccountPage.h"
#include "app/PmColor.h"
#include "app/ServicePhone.h"

ServiceViewController::ServiceViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ServiceViewController::viewDidLoad()
{
    setTitle(QStringLiteral("联系客服"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    AccountPage::addBackButton(this);
    ServicePhone::call();
}
