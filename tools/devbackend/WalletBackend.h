#pragma once

#include "AccountBills.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

// The demo wallet: balances (kept in the accounts' "balanceIos"), Alipay top-up orders that the payment
// stand-in reports paid, the pay password, charging cards with their transactions, and the account's bills, which it
// keeps in the AccountBills that every part moving a balance books on.
class WalletBackend {
public:
    // baseUrl: where this backend answers, for the orders' notify address.
    WalletBackend(const QString &baseUrl, AccountBills &bills);

    // The reply body for a wallet method, or nothing when the method is not one of ours.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args,
        const QMap<QString, QString> &params, QHash<QString, QJsonObject> &accounts);

private:
    struct Card {
        QString cardNo, password, status, operTime, addr;
        qint64 balanceCents = 0;
        QJsonArray transactions;
    };
    struct Order {
        QString mobile;
        qint64 cents = 0;
        bool paid = false;
    };
    // The demo charging card every account starts with.
    void seed(const QString &mobile);

    QString m_baseUrl;
    AccountBills &m_bills;
    QHash<QString, QList<Card>> m_cards; // by mobile
    QHash<QString, Order> m_orders; // by order number
    QHash<QString, int> m_seeded;
    int m_nextOrder = 1;
};
