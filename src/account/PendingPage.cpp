/*
 * Builds an empty page with the given title, a light grey background, no bottom bar and the
 * account pages' back button.
 */
#include "account/PendingPage.h"

#include "account/AccountPage.h"
#include "app/PmColor.h"

PendingPage::PendingPage(const QString &title, QWidget *parent)
    : ViewController(parent)
{
    setTitle(title);
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    setHidesBottomBarWhenPushed(true);
    AccountPage::addBackButton(this);
}
