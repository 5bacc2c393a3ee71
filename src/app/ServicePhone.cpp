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
    if (phone.isEmpty())
        return QUrl();
    // "tel:" and the number as configured, no "//": after "//" the number would be read as a host, and a number of
    // digits alone as an IPv4 address (10086 becomes 0.0.39.102).
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(phone, QUrl::DecodedMode);
    return url;
}

void ServicePhone::call()
{
    const QUrl url = callUrl();
    if (url.isEmpty()) {
        PmMessageView::sharedInstance()->showMessage(notConfiguredText(), true);
        return;
    }
    if (!SystemOpener::open(url))
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("无法拨打电话"), true);
}

QString ServicePhone::notConfiguredText()
{
    return QStringLiteral("未配置客服电话");
}
