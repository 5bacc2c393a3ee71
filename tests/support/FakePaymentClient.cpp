/*
 * Queues each payOrder() call and answers the oldest first. It answers when the test calls
 * finish() or when a payment URL arrives.
 */
#include "support/FakePaymentClient.h"

FakePaymentClient::FakePaymentClient(QObject *parent)
    : PaymentClient(parent)
{
}

void FakePaymentClient::payOrder(
    const QString &orderString, const QString &scheme, const QObject *context, Completion completion)
{
    m_orders.append(Order { orderString, scheme });
    m_pending.append(Pending { context, context != nullptr, std::move(completion) });
}

bool FakePaymentClient::processOrderWithPaymentResult(const QUrl &url, Completion standby)
{
    m_urls.append(url);
    // Every URL is recorded first, but only URLs whose host is "safepay", in any case, are
    // handled.
    if (url.host().compare(QLatin1String("safepay"), Qt::CaseInsensitive) != 0)
        return false;
    const QVariantMap result = resultFromUrl(url);
    // The result goes to the oldest waiting order; with none waiting, it goes to standby instead.
    if (!finishWith(result) && standby)
        standby(result);
    return true;
}

bool FakePaymentClient::finish(const QString &status)
{
    return finishWith(resultDictionary(status));
}

bool FakePaymentClient::finishWith(const QVariantMap &resultDic)
{
    if (m_pending.isEmpty())
        return false;
    const Pending p = m_pending.takeFirst();
    // The order is used up even when its completion is skipped because its context was destroyed.
    if (p.completion && (!p.bound || p.context))
        p.completion(resultDic);
    return true;
}
