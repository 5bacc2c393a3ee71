/*
 * Builds the nickname pop-up with a 20-character limit and fills its field with the stored
 * nickname. The accepted text goes to the delegate when one is set.
 */
#include "account/WriteNameView.h"

#include "account/WriteNameViewControllerDelegate.h"
#include "app/KvSimpleManager.h"
#include "ui/TextField.h"

WriteNameView::WriteNameView()
    : TextEntryPopupView(
        QStringLiteral("修改昵称"), QStringLiteral("请输入昵称"), 20, QStringLiteral("昵称格式由_,字母,汉字,数字组合"))
{
    setObjectName(QStringLiteral("WriteNameView"));
    nameTF = field();
    nameTF->setObjectName(QStringLiteral("nameTF"));
    nameTF->setText(KvSimpleManager::sharedInstance()->nameText);
}

// Each call makes a new pop-up; the constructor is private, so this is the only way to get one.
WriteNameView *WriteNameView::getInstanceWrite()
{
    return new WriteNameView;
}

void WriteNameView::accepted(const QString &text)
{
    if (delegate)
        delegate->cellSelcteWithStr(text);
}
