/*
 * Builds the address pop-up on TextEntryPopupView, prefills it with the session's current address
 * and hands the accepted text to its delegate.
 */
#include "account/CityChooseView.h"

#include "account/CityChooseViewDelegate.h"
#include "app/KvSimpleManager.h"
#include "ui/TextField.h"

CityChooseView::CityChooseView()
    : TextEntryPopupView(
        QStringLiteral("修改地址"), QStringLiteral("请输入地址"), 50, QStringLiteral("格式由_,字母,汉字,数字组合"))
{
    setObjectName(QStringLiteral("CityChooseView"));
    addTF = field();
    addTF->setObjectName(QStringLiteral("addTF"));
    addTF->setText(KvSimpleManager::sharedInstance()->addText);
}

CityChooseView *CityChooseView::getInstanceAddr()
{
    return new CityChooseView;
}

void CityChooseView::accepted(const QString &text)
{
    // Without a delegate the accepted text is dropped.
    if (delegate)
        delegate->addrSelcteWithStr(text);
}
