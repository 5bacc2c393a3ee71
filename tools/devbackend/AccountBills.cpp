/*
 * Keeps bill histories per account for the development backend, keyed by consNo, with all money
 * handled as whole cents. open seeds an account's history once: a fixed six-entry story for the
 * demo owner's mobile, otherwise a single top-up equal to a positive opening balance. book applies
 * a signed amount to balanceIos, writes the result to both balance fields and records the bill; of
 * returns the history newest first, optionally filtered by businessType.
 */
#include "AccountBills.h"

#include <QDateTime>
#include <QLocale>

namespace {
// sign is +1 for money coming in and -1 for money going out; book multiplies the amount by it.
struct KindInfo {
    QString businessType, name;
    int sign;
};

// Refund reaches the final return by falling out of the switch, so any value not listed also maps
// to the refund entry.
KindInfo info(AccountBills::Kind kind)
{
    switch (kind) {
    case AccountBills::Kind::TopUp:
        return { QStringLiteral("01"), QStringLiteral("账户充值"), 1 };
    case AccountBills::Kind::Charging:
        return { QStringLiteral("02"), QStringLiteral("充电消费"), -1 };
    case AccountBills::Kind::ChargeCode:
        return { QStringLiteral("03"), QStringLiteral("购买充电码"), -1 };
    case AccountBills::Kind::Refund:
        break;
    }
    return { QStringLiteral("04"), QStringLiteral("充电码退费"), 1 };
}

QString consNo(const QJsonObject &account)
{
    return account.value(QStringLiteral("consNo")).toString();
}
} // namespace

AccountBills::AccountBills(const QString &demoOwner)
    : m_demoOwner(demoOwner)
{
}

// Cuts rather than rounds: 12.5 gives 1250, "1.239" gives 123, ".5" gives 50, "-3.07" gives -307.
// Anything that does not parse gives 0.
qint64 AccountBills::cents(const QJsonValue &value)
{
    const QString t = value.isDouble() ? QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
                                       : value.toString().trimmed();
    const qsizetype point = t.indexOf(u'.');
    const QString whole = point < 0 ? t : t.left(point);
    QString fraction = point < 0 ? QString() : t.mid(point + 1);
    fraction = (fraction + QStringLiteral("00")).left(2);
    bool ok1 = false, ok2 = false;
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong(&ok1);
    const qint64 f = fraction.toLongLong(&ok2);
    if ((!ok1 && !whole.isEmpty()) || !ok2)
        return 0;
    // The sign is read from the text because a whole part of "-0" parses to 0, which would lose
    // the minus on "-0.50".
    return w * 100 + (t.startsWith(u'-') ? -f : f);
}

// Inverse of cents: -307 gives "-3.07" and 5 gives "0.05".
QString AccountBills::text(qint64 cents)
{
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(cents) / 100)
        .arg(int(qAbs(cents) % 100), 2, 10, QLatin1Char('0'));
}

qint64 AccountBills::balance(const QJsonObject &account)
{
    return cents(account.value(QStringLiteral("balanceIos")));
}

// New bills are prepended, so the list is newest first; ids come from one counter shared by all
// accounts, and amounts are stored as yuan doubles.
void AccountBills::add(const QJsonObject &account, Kind kind, qint64 amount, qint64 balance)
{
    const KindInfo k = info(kind);
    const int id = m_next++;
    m_bills[consNo(account)].prepend(QJsonObject { { QStringLiteral("rcvType"), k.name },
        { QStringLiteral("rcvDate"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) },
        { QStringLiteral("balance"), double(balance) / 100.0 }, { QStringLiteral("businessType"), k.businessType },
        { QStringLiteral("consId"), account.value(QStringLiteral("consId")) },
        { QStringLiteral("logicNo"), QStringLiteral("L%1").arg(id) },
        { QStringLiteral("rcvAmt"), double(amount) / 100.0 },
        { QStringLiteral("tradeSn"), QStringLiteral("T%1").arg(id, 8, 10, QLatin1Char('0')) },
        { QStringLiteral("rcvId"), id }, { QStringLiteral("typeCode"), k.businessType } });
}

// The history up to the balance the account has before anything is booked on it.
void AccountBills::open(const QJsonObject &account)
{
    // Seeds an account only once; later calls keep its history.
    if (m_bills.contains(consNo(account)))
        return;
    m_bills.insert(consNo(account), QJsonArray());
    if (account.value(QStringLiteral("mobile")).toString() == m_demoOwner) {
        // Oldest first, ending at the demo account's balance of 100.00.
        add(account, Kind::TopUp, 15000, 15000);
        add(account, Kind::Charging, 1250, 13750);
        add(account, Kind::ChargeCode, 3000, 10750);
        add(account, Kind::Refund, 3000, 13750);
        add(account, Kind::Charging, 1250, 12500);
        add(account, Kind::ChargeCode, 2500, 10000);
    } else if (const qint64 opening = balance(account); opening > 0) {
        add(account, Kind::TopUp, opening, opening);
    }
}

qint64 AccountBills::book(QJsonObject &account, Kind kind, qint64 amount)
{
    // Opened first so the seeded history ends at the balance before this booking.
    open(account);
    // A balanceIos of "100.00" with a 1250-cent charge gives 10000 - 1250 = 8750, written as
    // "87.50".
    const qint64 after = balance(account) + info(kind).sign * amount;
    account.insert(QStringLiteral("balance"), text(after));
    account.insert(QStringLiteral("balanceIos"), text(after));
    add(account, kind, amount, after);
    return after;
}

QJsonArray AccountBills::of(const QJsonObject &account, const QString &businessType)
{
    open(account);
    QJsonArray matching;
    // An empty businessType returns the whole history; otherwise only bills of that type, in the
    // same newest-first order.
    for (const QJsonValue &bill : std::as_const(m_bills[consNo(account)]))
        if (businessType.isEmpty() || bill.toObject().value(QStringLiteral("businessType")).toString() == businessType)
            matching.append(bill);
    return matching;
}
