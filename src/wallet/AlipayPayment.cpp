/*
 * Hands orders to the payment client and turns its answers into a completion call, a posted
 * notification and, when needed, a stale-balance mark. takesOrder checks an order reply before a
 * payment starts. s_balanceStale is shared by the whole process and is read and cleared through
 * isBalanceStale and setBalanceStale.
 */
#include "wallet/AlipayPayment.h"

#include "foundation/Json.h"
#include "foundation/NotificationCenter.h"
#include "foundation/TextValue.h"
#include "services/PaymentClient.h"
#include "ui/AlertView.h"

#include <QCoreApplication>
#include <QPointer>

const QString AlipayPayment::kScheme = QStringLiteral("quelt");
const QString AlipayPayment::kPayResultNotification = QStringLiteral("PAYRESULT");

namespace {
bool s_balanceStale = false;
}

// The message is read only from a refused reply. An accepted reply that lacks the order string
// leaves it empty, so the alert falls back to the generic text.
bool AlipayPayment::takesOrder(const QJsonObject &orderReply)
{
    QString refusal;
    if (Json::integer(orderReply.value(QLatin1String("result"))) != 1)
        refusal = Json::text(orderReply.value(QLatin1String("message")));
    else if (!Json::text(Json::object(orderReply.value(QLatin1String("data"))).value(QLatin1String("alipayorderinfo")))
                  .isEmpty())
        return true;
    (new AlertView(QString(), refusal.isEmpty() ? QStringLiteral("支付失败") : refusal, QStringLiteral("确定"), {}))
        ->show();
    return false;
}

bool AlipayPayment::isPaid(const QVariantMap &resultDic)
{
    // "9000" reads as 9000; a missing status reads as some other value and so counts as unpaid.
    return TextValue::integerValue(resultDic.value(QStringLiteral("resultStatus")).toString()) == 9000;
}

void AlipayPayment::pay(const QString &orderString, const QObject *context, Completion completion)
{
    QPointer<const QObject> caller(context);
    // bound separates a null context, which always gets completion, from a context that has since
    // been destroyed, which does not. For example, if the page closes before the client answers,
    // caller is null while bound is true, so completion is skipped; a paid result then sets the
    // stale mark.
    const bool bound = context != nullptr;
    PaymentClient::shared()->payOrder(orderString, kScheme, QCoreApplication::instance(),
        [caller, bound, completion = std::move(completion)](const QVariantMap &resultDic) {
            const bool paid = isPaid(resultDic);
            // A live page with an empty completion also falls through, so a paid result marks the
            // balance stale in that case too.
            if ((caller || !bound) && completion) {
                completion(paid);
            } else if (paid) {
                s_balanceStale = true;
            }
            // Posted after any completion, for every result.
            NotificationCenter::defaultCenter()->post(
                kPayResultNotification, paid ? QStringLiteral("1") : QStringLiteral("2"));
        });
}

bool AlipayPayment::isBalanceStale()
{
    return s_balanceStale;
}

void AlipayPayment::setBalanceStale(bool stale)
{
    s_balanceStale = stale;
}
