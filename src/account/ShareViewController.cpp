/*
 * Sets up a titled page with the grey background and back button, hiding the bottom bar whenever
 * it is pushed.
 */
#include "account/ShareViewController.h"

#include "account/AccountPage.h"
#include "app/PmColor.h"

ShareViewController::ShareViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ShareViewController::viewDidLoad()
{
    setTitle(QStringLiteral("推荐分享"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    AccountPage::addBackButton(this);
}
