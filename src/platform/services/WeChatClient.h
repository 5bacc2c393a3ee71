#pragma once

#include "services/BaseResp.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

// The WeChat client: whether the WeChat application is there, payment requests handed to it, and the
// responses it sends back through a URL under the app id's scheme.
class WeChatClient : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<void(const BaseResp &resp)>;

    // The client in force; the desktop one is made on first use.
    static WeChatClient *shared();
    // Tests install a double (not owned); nullptr goes back to the desktop client.
    static void setShared(WeChatClient *client);

    ~WeChatClient() override;

    // The app's WeChat app id; WeChat returns to the app under a URL scheme of that name.
    QString appId() const { return m_appId; }
    void setAppId(const QString &appId) { m_appId = appId; }

    virtual bool isWXAppInstalled() const = 0;
    // True when WeChat took the request.
    virtual bool sendPayReq(const QString &partnerId, const QString &prepayId, const QString &nonceStr,
        quint32 timeStamp, const QString &package, const QString &sign)
        = 0;
    // Claims URLs under the app id's scheme and hands their response to the responder (at once).
    virtual bool handleOpenURL(const QUrl &url, Responder responder) = 0;

    // Whether the URL is WeChat returning to this app.
    bool isOwnUrl(const QUrl &url) const;
    // The response a returning URL carries: host "pay" is a payment response, "ret" its error code.
    static BaseResp responseFromUrl(const QUrl &url);

protected:
    explicit WeChatClient(QObject *parent = nullptr);

private:
    QString m_appId;
};
