#pragma once

#include "services/WeChatClient.h"

#include <QList>

// A WeChat client whose "installed" state the test sets; it records payment requests.
class FakeWeChatClient : public WeChatClient {
    Q_OBJECT
public:
    struct PayReq {
        QString partnerId;
        QString prepayId;
        QString nonceStr;
        quint32 timeStamp;
        QString package;
        QString sign;
    };

    explicit FakeWeChatClient(QObject *parent = nullptr);

    void setInstalled(bool installed) { m_installed = installed; }
    bool isWXAppInstalled() const override { return m_installed; }
    // Recorded either way; taken only when "installed".
    bool sendPayReq(const QString &partnerId, const QString &prepayId, const QString &nonceStr, quint32 timeStamp,
        const QString &package, const QString &sign) override;
    bool handleOpenURL(const QUrl &url, Responder responder) override;

    QList<PayReq> payRequests() const { return m_payRequests; }
    QList<QUrl> openedUrls() const { return m_urls; }

private:
    bool m_installed = false;
    QList<PayReq> m_payRequests;
    QList<QUrl> m_urls;
};
