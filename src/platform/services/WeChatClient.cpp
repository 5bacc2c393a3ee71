/*
 * Picks the app's WeChat client and reads the response WeChat sends back. An installed double wins
 * while it is alive; otherwise a desktop client is made lazily, with the application as its
 * parent. A returning URL's host and query become a BaseResp.
 */
#include "services/WeChatClient.h"

#include "services/DesktopWeChatClient.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace {
QPointer<WeChatClient> &installed()
{
    // A QPointer, so an installed client that is destroyed falls back to the desktop one instead
    // of dangling.
    static QPointer<WeChatClient> client;
    return client;
}
} // namespace

WeChatClient *WeChatClient::shared()
{
    if (installed())
        return installed();
    static QPointer<WeChatClient> desktop;
    if (!desktop)
        desktop = new DesktopWeChatClient(QCoreApplication::instance());
    return desktop;
}

void WeChatClient::setShared(WeChatClient *client)
{
    installed() = client;
}

WeChatClient::WeChatClient(QObject *parent)
    : QObject(parent)
{
}

WeChatClient::~WeChatClient() = default;

bool WeChatClient::isOwnUrl(const QUrl &url) const
{
    // An empty app id claims no URL, not even one whose scheme is empty.
    return !m_appId.isEmpty() && url.scheme().compare(m_appId, Qt::CaseInsensitive) == 0;
}

BaseResp WeChatClient::responseFromUrl(const QUrl &url)
{
    const QUrlQuery query(url);
    BaseResp resp;
    resp.type = url.host().compare(QLatin1String("pay"), Qt::CaseInsensitive) == 0 ? BaseResp::Type::PayResp
                                                                                   : BaseResp::Type::Base;
    bool ok = false;
    const int code = query.queryItemValue(QStringLiteral("ret")).toInt(&ok);
    // A missing or non-numeric "ret", such as "ret=abc", becomes BaseResp::Common.
    resp.errCode = ok ? code : BaseResp::Common;
    resp.errStr = query.queryItemValue(QStringLiteral("errStr"), QUrl::FullyDecoded);
    resp.returnKey = query.queryItemValue(QStringLiteral("returnKey"), QUrl::FullyDecoded);
    return resp;
}
