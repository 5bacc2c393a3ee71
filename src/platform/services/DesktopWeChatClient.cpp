/*
 * Reports WeChat as not installed and refuses pay requests, but still turns a URL that belongs to
 * the client into a response for the caller.
 */
#include "services/DesktopWeChatClient.h"

DesktopWeChatClient::DesktopWeChatClient(QObject *parent)
    : WeChatClient(parent)
{
}

bool DesktopWeChatClient::sendPayReq(const QString &partnerId, const QString &prepayId, const QString &nonceStr,
    quint32 timeStamp, const QString &package, const QString &sign)
{
    Q_UNUSED(partnerId);
    Q_UNUSED(prepayId);
    Q_UNUSED(nonceStr);
    Q_UNUSED(timeStamp);
    Q_UNUSED(package);
    Q_UNUSED(sign);
    // false tells the caller the pay request was not sent.
    return false;
}

bool DesktopWeChatClient::handleOpenURL(const QUrl &url, Responder responder)
{
    if (!isOwnUrl(url))
        return false;
    // The URL is claimed even when no responder is there to receive the response.
    if (responder)
        responder(responseFromUrl(url));
    return true;
}
