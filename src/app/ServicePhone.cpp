#include "app/ServicePhone.h"

#include "app/AppConfig.h"
#include "app/PmMessageView.h"
#include "device/SystemOpener.h"

QString ServicePhone::number()
{
    return AppConfig::servicePhone().trimmed();
}

QUrl ServicePhone::callUrl()
{
    const QString phone = number();
    return phone.isEmpty() ? QUrl() : QUrl(QStringLiteral("tel://") + phone);
}

void ServicePhone::call()
{
    const QUrl url = callUrl();
    if (url.isEmpty()) {
        PmMessageView::sharedInstance()->showMessage(notConfiguredText(), true);
        return;
    }
    SystemOpener::open(url);
}

QString ServicePhone::notConfiguredText()
{
    return QStringLiteral("未配置客服电话");
}
