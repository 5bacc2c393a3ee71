#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// The payment client: takes a signed order through payment and answers with a result dictionary whose
// "resultStatus" is "9000" when paid ("6001": the user cancelled); also "memo" and "result".
class PaymentClient : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QVariantMap &resultDic)>;

    static const QString kPaid;
    static const QString kCancelled;
    static const QString kFailed;

    // The client in force; the desktop one is made on first use.
    static PaymentClient *shared();
    // Tests install a double (not owned); nullptr goes back to the desktop client.
    static void setShared(PaymentClient *client);

    ~PaymentClient() override;

    // scheme: the app's URL scheme under which a result may come back. The completion runs once, and not
    // at all once context is gone.
    virtual void payOrder(
        const QString &orderString, const QString &scheme, const QObject *context, Completion completion)
        = 0;
    // A URL the app was opened with: claimed when its host is "safepay". Its result goes to the order
    // waiting for one, else to standby.
    virtual bool processOrderWithPaymentResult(const QUrl &url, Completion standby) = 0;

    static QVariantMap resultDictionary(const QString &status, const QString &memo = {}, const QString &result = {});
    // The result a "safepay" URL carries: key=value pairs or one JSON object in its query.
    static QVariantMap resultFromUrl(const QUrl &url);

protected:
    explicit PaymentClient(QObject *parent = nullptr);
};
