/*
 * Provides the shared share service, the fixed list of targets the sheet shows with their titles,
 * and the test for a URL that a share target sends back. shared() returns the installed service
 * while it is alive, and otherwise a desktop one made once and parented to the application.
 */
#include "services/ShareService.h"

#include "services/DesktopShareService.h"

#include <QCoreApplication>

namespace {
QPointer<ShareService> &installed()
{
    static QPointer<ShareService> service;
    return service;
}
} // namespace

ShareService *ShareService::shared()
{
    if (installed())
        return installed();
    static QPointer<ShareService> desktop;
    if (!desktop)
        desktop = new DesktopShareService(QCoreApplication::instance());
    return desktop;
}

void ShareService::setShared(ShareService *service)
{
    installed() = service;
}

ShareService::ShareService(QObject *parent)
    : QObject(parent)
{
}

ShareService::~ShareService() = default;

QList<ShareService::Platform> ShareService::sheetPlatforms()
{
    // This order is the order of the sheet's rows; a chosen row index maps back to a platform
    // through this list.
    return { Platform::WeChatSession, Platform::QQ, Platform::WeChatTimeline, Platform::SMS };
}

QString ShareService::titleOf(Platform platform)
{
    switch (platform) {
    case Platform::WeChatSession:
        return QStringLiteral("微信好友");
    case Platform::QQ:
        return QStringLiteral("QQ");
    case Platform::WeChatTimeline:
        return QStringLiteral("微信朋友圈");
    case Platform::SMS:
        return QStringLiteral("短信");
    // Unknown falls through to an empty title.
    case Platform::Unknown:
        break;
    }
    return QString();
}

bool ShareService::isShareCallbackUrl(const QUrl &url)
{
    // Only the host is compared, ignoring case; the scheme and path play no part.
    return url.host().compare(QLatin1String("share"), Qt::CaseInsensitive) == 0;
}
