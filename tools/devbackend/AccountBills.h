#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Each account's bills. Every change of a balance goes through book(), so the newest bill always shows the balance
// the wallet shows. Bills are kept by consumer number, which stays with the account when its mobile number changes.
class AccountBills {
public:
    enum class Kind { TopUp, Charging, ChargeCode, Refund };

    // demoOwner: the mobile number of the account whose history the demo data tells; other accounts start with
    // their opening balance as one top-up.
    explicit AccountBills(const QString &demoOwner);

    // Moves account's balance by amount (in cents, positive; the kind says which way), books the bill and returns
    // the balance after it.
    qint64 book(QJsonObject &account, Kind kind, qint64 amount);
    // The account's bills of one business type ("01" to "04"; empty for all), newest first.
    QJsonArray of(const QJsonObject &account, const QString &businessType);

    static qint64 balance(const QJsonObject &account);
    // Cents of a decimal text or number; 0 for anything else.
    static qint64 cents(const QJsonValue &value);
    static QString text(qint64 cents);

private:
    void open(const QJsonObject &account);
    void add(const QJsonObject &account, Kind kind, qint64 amount, qint64 balance);

    QString m_demoOwner;
    QHash<QString, QJsonArray> m_bills; // by consumer number, newest first
    int m_next = 1;
};
