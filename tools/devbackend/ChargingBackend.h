#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// Charging for the demo: recent stations, charge records, charge codes bought from the balance or through the
// payment client, scan-to-charge on the demo piles and the scan records.
class ChargingBackend {
public:
    // baseUrl: where this backend answers (the payment service reports paid orders there).
    explicit ChargingBackend(const QJsonObject &demo, const QString &baseUrl = {});

    // The reply body for a charging method, or nothing when the method is not one of ours. accounts (by mobile)
    // gives the balance and pay password and takes the balance after a purchase.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args,
                                            QHash<QString, QJsonObject> &accounts);

    // The payment service's report that a charge code bought through it is paid: the code is bought from then
    // on. Nothing for an order that is not a charge code waiting for its payment.
    std::optional<QJsonObject> paid(const QString &orderNo);

private:
    static QJsonObject reply(const QString &result, const QString &message, const QJsonValue &data = QJsonArray());
    // Exact cents of a decimal text or number; nothing for anything else.
    static std::optional<qint64> cents(const QJsonValue &value);
    static QString yuan(qint64 cents);
    // A charge-code order; bought ones are listed at once, others wait in m_unpaid.
    QJsonObject newOrder(qint64 cents, const QString &isEffect);
    QJsonObject purchase(const QJsonObject &args, QHash<QString, QJsonObject> &accounts);
    QJsonObject scan(const QJsonObject &args);
    QJsonArray records() const;

    QJsonObject m_demo;
    QString m_baseUrl;
    QJsonArray m_orders;
    QHash<QString, QJsonObject> m_unpaid; // by order number
    QJsonArray m_scans;
    int m_next = 1;
};
