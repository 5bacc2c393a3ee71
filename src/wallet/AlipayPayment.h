#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

// The Alipay payment-client call every payment makes: the backend's signed order string goes to the
// payment client under the app's scheme "quelt"; each result is posted as "PAYRESULT" ("1" paid, "2" not).
class AlipayPayment {
public:
    using Completion = std::function<void(bool paid)>;

    static const QString kScheme; // "quelt"
    static const QString kPayResultNotification; // "PAYRESULT"

    // The result is taken by the app, not the page: it is always posted, and completion runs only while
    // context lives. A paid result whose page has gone marks the balance stale instead.
    static void pay(const QString &orderString, const QObject *context, Completion completion);

    // An order reply the payment client can be given: "result" 1 and an order string in "data"["alipayorderinfo"].
    // Anything else starts no payment, and an alert without title says so: a refusal's "message", or "支付失败"
    // when the refusal has none or the order string is missing.
    static bool takesOrder(const QJsonObject &orderReply);

    // "resultStatus" read as an integer: 9000 is paid, everything else is not.
    static bool isPaid(const QVariantMap &resultDic);

    // Set when money arrived while no page was there to show it; the wallet reads the balance again
    // when it next opens and clears this.
    static bool isBalanceStale();
    static void setBalanceStale(bool stale);
};
