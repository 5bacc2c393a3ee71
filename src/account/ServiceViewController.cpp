#include "account/ServiceViewController.h"

#include "account/AccountPage.h"
#include "app/PmColor.h"
#include "device/SystemOpener.h"

#include <QUrl>

ServiceViewController::ServiceViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

QString ServiceViewController::carrierServicePhone()
{
    return QStringLiteral("10086");
}

void ServiceViewController::viewDidLoad()
{
    setTitle(QStringLiteral("联系客服"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    AccountPage::addBackButton(this);
    SystemOpener::open(QUrl(QStringLiteral("tel://") + carrierServicePhone()));
}
