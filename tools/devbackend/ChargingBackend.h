#pragma once

#include "AccountBills.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// Charging for the demo: recent stations, charge records, charge codes bought from the balance or through the
// payment client, scan-to-charge on the demo piles and the scan records.
class ChargingBackend {
public:
    // demo: the demo history, which belongs to the account with the mobile number owner; every other account
    // starts with none. bills: where a purchase from the balance is booked. baseUrl: where this backend answers (the
    // payment service reports paid orders there).
    ChargingBackend(const QJsonObject &demo, const QString &owner, AccountBills &bills, const QString &baseUrl = {});

    // The reply body for a charging method, or nothing when the method is not one of ours. accounts (by mobile)
    // names the requesting account, gives the balance and pay password and takes the balance after a purchase.
    // Codes, records and scans are each account's own.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args,
                                            QHash<QString, QJsonObject> &accounts);

    // The payment service's report that a charge code bought through it is paid: the code is bought from then
    // on. Nothing for an order that is not a charge code waiting for its payment.
    std::optional<QJsonObject> paid(const QString &orderNo);

private:
    // One account's charging: recent stations, charge records, charge-code orders and scans, newest first.
    struct History {
        QJsonArray recentStations, records, orders, scans;
    };
    struct Unpaid {
        QString mobile;
        QJsonObject order;
    };

    static QJsonObject reply(const QString &result, const QString &message, const QJsonValue &data = QJsonArray());
    // Exact cents of a decimal text or number; nothing for anything else.
    static std::optional<qint64> cents(const QJsonValue &value);
    // The mobile number of the account the request comes from (its "mobile", else its "consNo"); empty for none.
    static QString requester(const QJsonObject &args, QHash<QString, QJsonObject> &accounts);
    // A charge-code order of mobile's; bought ones are listed at once, others wait in m_unpaid.
    QJsonObject newOrder(const QString &mobile, qint64 cents, const QString &isEffect);
    QJsonObject purchase(const QString &mobile, const QJsonObject &args, QHash<QString, QJsonObject> &accounts);
    QJsonObject alipayOrder(const QString &mobile, const QJsonObject &args);
    QJsonObject scan(const QString &mobile, const QJsonObject &args);
    QJsonArray records(const QString &mobile) const;
    QJsonArray orders(const QString &mobile, const QString &isEffect) const;

    AccountBills &m_bills;
    QString m_baseUrl;
    QString m_payPwd; // for an account that has not set its own
    QJsonArray m_piles;
    QHash<QString, History> m_histories; // by mobile
    QHash<QString, Unpaid> m_unpaid; // by order number
    int m_next = 1;
};
