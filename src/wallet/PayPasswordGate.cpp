/*
 * Decides the gate from two strings of the shared session, isRealname and paypwdsucc, each read
 * once per call. Only "1" passes a real-name check. "0" gets the under-review message, and any
 * other value gets a complete-it-first message that names top-up or payment by form. check joins
 * both checks with &&, so a failed real-name check toasts once and never reaches the pay-password
 * push.
 */
#include "wallet/PayPasswordGate.h"

#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "ui/NavigationController.h"
#include "wallet/PayPWDViewController.h"

namespace {
void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

bool PayPasswordGate::checkRealName(Form form)
{
    const QString isRealname = KvSimpleManager::sharedInstance()->isRealname;
    switch (form) {
    case Form::TopUp:
    case Form::PurchaseFromBalance:
        if (isRealname == QLatin1String("1"))
            return true;
        if (isRealname == QLatin1String("0"))
            toast(QStringLiteral("您申请的实名认证还未通过审核,请您关注我们服务平台的审核状态!"));
        else if (form == Form::TopUp)
            toast(QStringLiteral("为了您的帐户安全,请先在Ampora服务平台完成实名认证，再充值!"));
        else
            toast(QStringLiteral("为了您的帐户安全,请先在Ampora服务平台完成实名认证，再付款!"));
        return false;
    case Form::CardBinding:
        if (isRealname == QLatin1String("1"))
            return true;
        toast(QStringLiteral("请先进行实名认证"));
        return false;
    case Form::SettingsSet:
        if (isRealname == QLatin1String("1"))
            return true;
        toast(QStringLiteral("您要先进行实名制认证"));
        return false;
    case Form::PurchaseThroughAlipay:
    case Form::SettingsReset:
        return true;
    }
    return true;
}

bool PayPasswordGate::checkPayPassword(ViewController *from, Form form)
{
    const QString paypwdsucc = KvSimpleManager::sharedInstance()->paypwdsucc;
    switch (form) {
    case Form::TopUp:
    case Form::PurchaseFromBalance:
    case Form::PurchaseThroughAlipay:
        // For the payment forms any value but "0" counts as set, empty or unknown ones included;
        // SettingsSet below refuses only on exactly "1".
        if (paypwdsucc != QLatin1String("0"))
            return true;
        pushPayPasswordPage(from);
        return false;
    case Form::CardBinding:
    case Form::SettingsReset:
        if (paypwdsucc != QLatin1String("0"))
            return true;
        toast(QStringLiteral("您还没有设置过支付密码"));
        return false;
    case Form::SettingsSet:
        if (paypwdsucc != QLatin1String("1"))
            return true;
        toast(QStringLiteral("您已经设置过支付密码"));
        return false;
    }
    return true;
}

bool PayPasswordGate::check(ViewController *from, Form form)
{
    return checkRealName(form) && checkPayPassword(from, form);
}

void PayPasswordGate::pushPayPasswordPage(ViewController *from)
{
    // With no from or no navigation controller nothing is pushed, yet the toast still shows and
    // the caller still receives false.
    if (NavigationController *nav = from ? from->navigationController() : nullptr)
        nav->pushViewController(new PayPWDViewController, true);
    toast(QStringLiteral("请先设置支付密码"));
}
