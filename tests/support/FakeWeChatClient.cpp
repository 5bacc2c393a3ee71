/*
 * Logs every payment request and opened URL. Payment requests are answered with the installed flag
 * the test sets.
 */
#include "support/FakeWeChatClient.h"

FakeWeChatClient::FakeWeChatClient(QObject *parent)
    : WeChatClient(parent)
{
}

bool FakeWeChatClient::sendPayReq(const QString &partnerId, const QString &prepayId, const QString &nonceStr,
    quint32 timeStamp, const QString &package, const QString &sign)
{
    m_payRequests.append(PayReq { partnerId, prepayId, nonceStr, timeStamp, package, sign });
    return m_installed;
}

bool FakeWeChatClient::handleOpenURL(const QUrl &url, Responder responder)
{
    m_urls.append(url);
    // URLs that are not the client's own are logged but get no response.
    if (!isOwnUrl(url))
        return false;
    if (responder)
        responder(responseFromUrl(url));
    return true;
}
