#pragma once

#include "services/WeChatClient.h"

// A desktop has no WeChat application: nothing can be sent; a returning URL is still understood.
class DesktopWeChatClient : public WeChatClient {
    Q_OBJECT
public:
    explicit DesktopWeChatClient(QObject *parent = nullptr);

    bool isWXAppInstalled() const override { return false; }
    bool sendPayReq(const QString &partnerId, const QString &prepayId, const QString &nonceStr, quint32 timeStamp,
        const QString &package, const QString &sign) override;
    bool handleOpenURL(const QUrl &url, Responder responder) override;
};
