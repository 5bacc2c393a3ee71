#pragma once

#include "services/PaymentClient.h"

#include <QList>

// A payment client that shows nothing: each order waits until the test finishes it with a status.
class FakePaymentClient : public PaymentClient {
    Q_OBJECT
public:
    struct Order {
        QString orderString;
        QString scheme;
    };

    explicit FakePaymentClient(QObject *parent = nullptr);

    void payOrder(
        const QString &orderString, const QString &scheme, const QObject *context, Completion completion) override;
    bool processOrderWithPaymentResult(const QUrl &url, Completion standby) override;

    QList<Order> orders() const { return m_orders; }
    QList<QUrl> processedUrls() const { return m_urls; }
    int pendingCount() const { return int(m_pending.size()); }
    // Answers the oldest waiting order with {"resultStatus": status, ...}; false when none waits.
    bool finish(const QString &status);
    bool finishWith(const QVariantMap &resultDic);

private:
    struct Pending {
        QPointer<const QObject> context;
        bool bound;
        Completion completion;
    };
    QList<Order> m_orders;
    QList<QUrl> m_urls;
    QList<Pending> m_pending;
};
