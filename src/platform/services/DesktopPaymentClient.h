#pragma once

#include "services/PaymentClient.h"

#include <QList>

class PaymentOrder;
class PaymentSheet;

class HttpClient;

// Payment on this machine: a sheet over the window shows the order; "确认付款" pays, "取消" cancels. A payment
// whose order names a notify address is paid only once the merchant's server has taken the notice sent there; a
// notice that is refused or not answered in time fails the payment, and the next confirmation may pay.
class DesktopPaymentClient : public PaymentClient {
    Q_OBJECT
public:
    // How long a notice may take, answer included, before the payment fails.
    static constexpr int kNoticeTimeoutMs = 15000;

    explicit DesktopPaymentClient(QObject *parent = nullptr);
    ~DesktopPaymentClient() override;

    void payOrder(
        const QString &orderString, const QString &scheme, const QObject *context, Completion completion) override;
    bool processOrderWithPaymentResult(const QUrl &url, Completion standby) override;

    // Orders still waiting for their result.
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        quint64 id;
        QString orderString;
        QPointer<PaymentSheet> sheet;
        QPointer<const QObject> context;
        bool bound;
        Completion completion;
    };
    void answer(quint64 id, const QVariantMap &result);
    // "确认付款": the notice first, when the order asks for one, then the result.
    void confirm(quint64 id, const QString &orderString);

    QList<Pending> m_pending;
    HttpClient *m_notices = nullptr;
    quint64 m_nextId = 1;
};
