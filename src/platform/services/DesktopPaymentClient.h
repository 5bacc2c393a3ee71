#pragma once

#include "services/PaymentClient.h"

#include <QList>

class PaymentOrder;
class PaymentSheet;

// Payment on this machine: a sheet over the window shows the order; "确认付款" pays, "取消" cancels.
class DesktopPaymentClient : public PaymentClient {
    Q_OBJECT
public:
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
    static void notifyMerchant(const PaymentOrder &order);

    QList<Pending> m_pending;
    quint64 m_nextId = 1;
};
