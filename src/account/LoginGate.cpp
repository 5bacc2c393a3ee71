/*
 * Passes at once for a logged-in session. Otherwise it may toast, then pushes a login page.
 */
#include "account/LoginGate.h"

#include "account/LoginViewController.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "ui/NavigationController.h"

bool LoginGate::check(ViewController *from, bool toast)
{
    if (KvSimpleManager::sharedInstance()->isLogin)
        return true;
    if (toast)
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("请先登录"), true);
    // from may itself be the navigation controller. With neither, nothing is pushed.
    auto *nav = qobject_cast<NavigationController *>(from);
    if (!nav && from)
        nav = from->navigationController();
    if (nav)
        nav->pushViewController(new LoginViewController, true);
    return false;
}
