/*
 * Serves the charging methods for every account, keeping each account's stations, records,
 * charge-code orders and scans in a History keyed by mobile number. The constructor seeds only the
 * demo owner's History; other accounts read as empty until a write creates theirs. handleMethod
 * resolves the requesting account, then dispatches. purchase books the amount through the shared
 * AccountBills and lists the bought order at once, while alipayOrder parks an unbought order in
 * m_unpaid until paid() moves it into its owner's list. Order numbers, verify codes and scan
 * numbers all draw on the single counter m_next.
 */
#include "ChargingBackend.h"

#include "DemoAccounts.h"

#include <QDateTime>
#include <QRegularExpression>

// m_payPwd is the demo's pay password, used for any account without its own; the piles hold the
// only QR codes scan() accepts.
ChargingBackend::ChargingBackend(
    const QJsonObject &demo, const QString &owner, AccountBills &bills, const QString &baseUrl)
    : m_bills(bills)
    , m_baseUrl(baseUrl)
    , m_payPwd(demo.value(QStringLiteral("payPwd")).toString())
    , m_piles(demo.value(QStringLiteral("piles")).toArray())
{
    // Only the owner gets the demo arrays; a key missing from demo gives an empty array.
    m_histories.insert(owner,
        History { demo.value(QStringLiteral("recentStations")).toArray(),
            demo.value(QStringLiteral("chargeRecords")).toArray(),
            demo.value(QStringLiteral("chargeCodeOrders")).toArray(), demo.value(QStringLiteral("scans")).toArray() });
}

// Same envelope as the other handlers: data defaults to an empty array, so failures still carry
// one.
QJsonObject ChargingBackend::reply(const QString &result, const QString &message, const QJsonValue &data)
{
    return QJsonObject{{QStringLiteral("result"), result},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("data"), data}};
}

// Parses text to whole cents without floating-point error: "12.5" gives 12*100 + 50 = 1250, "12"
// and "12." give 1200, while "12.345", "-1", "1e3" or more than nine whole digits give nothing.
std::optional<qint64> ChargingBackend::cents(const QJsonValue &value)
{
    // A JSON number is first written with two decimals, so 12.5 becomes "12.50"; any other type
    // becomes an empty string and fails the match.
    const QString text = value.isDouble() ? QString::number(value.toDouble(), 'f', 2) : value.toString();
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,9})(?:\\.(\\d{0,2}))?$"));
    const auto m = amount.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Padding the fraction with "00" and keeping two digits turns "5" into 50 and an empty
    // fraction into 0.
    return m.captured(1).toLongLong() * 100 + (m.captured(2) + QStringLiteral("00")).left(2).toLongLong();
}

QString ChargingBackend::requester(const QJsonObject &args, QHash<QString, QJsonObject> &accounts)
{
    // The "mobile" argument wins and consNo is tried only when it is empty; either may match a
    // mobile key or a consNo, and the account's own mobile field is returned, so later lookups use
    // that form.
    const QString mobile = args.value(QStringLiteral("mobile")).toString();
    const QJsonObject *account
        = DemoAccounts::find(mobile.isEmpty() ? args.value(QStringLiteral("consNo")).toString() : mobile, accounts);
    return account ? account->value(QStringLiteral("mobile")).toString() : QString();
}

QJsonObject ChargingBackend::newOrder(const QString &mobile, qint64 cents, const QString &isEffect)
{
    // One timestamp for every field, so the date in the order number agrees with updateTime.
    const QDateTime now = QDateTime::currentDateTime();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // m_next is shared with scan(), so numbers are unique across both but need not be consecutive
    // within either.
    const int n = m_next++;
    // Trace for n = 1: orderNo is "Y" plus today's date plus "0001", verifyCode is "6" plus
    // (7000000 + 7919), giving "67007919", and virLogicNo is "V101"; payMoney and rcvAmt both show
    // the amount, and the code expires at the end of the day 90 days on.
    QJsonObject order { { QStringLiteral("isEffect"), isEffect },
        { QStringLiteral("orderNo"),
            QStringLiteral("Y%1%2").arg(now.toString(QStringLiteral("yyyyMMdd"))).arg(n, 4, 10, QLatin1Char('0')) },
        { QStringLiteral("payMoney"), AccountBills::text(cents) },
        { QStringLiteral("updateTime"), now.toString(format) },
        { QStringLiteral("verifyCode"), QStringLiteral("6%1").arg(7000000 + n * 7919 % 1000000) },
        { QStringLiteral("virLogicNo"), QStringLiteral("V%1").arg(100 + n) },
        { QStringLiteral("expireTime"), now.addDays(90).toString(QStringLiteral("yyyy-MM-dd 23:59:59")) },
        { QStringLiteral("stakeAddr"), QString() }, { QStringLiteral("rcvAmt"), AccountBills::text(cents) },
        { QStringLiteral("refundFalg"), 0 }, { QStringLiteral("measureModel"), QString() },
        { QStringLiteral("obtainFrom"), QStringLiteral("01") } };
    // "01" orders are listed at once, newest first; any other value, including the empty one
    // alipayOrder passes, waits by order number and stays unlisted until paid().
    if (isEffect == QLatin1String("01"))
        m_histories[mobile].orders.prepend(order);
    else
        m_unpaid.insert(order.value(QStringLiteral("orderNo")).toString(), Unpaid { mobile, order });
    return order;
}

std::optional<QJsonObject> ChargingBackend::paid(const QString &orderNo)
{
    // Nothing for an unknown or already paid order, so the caller can pass the notice on; a
    // repeated report of the same order changes nothing here.
    if (!m_unpaid.contains(orderNo))
        return std::nullopt;
    Unpaid unpaid = m_unpaid.take(orderNo);
    // Marking it "01" makes records() and orders() show it as a bought code.
    unpaid.order.insert(QStringLiteral("isEffect"), QStringLiteral("01"));
    m_histories[unpaid.mobile].orders.prepend(unpaid.order);
    return reply(QStringLiteral("1"), QStringLiteral("成功"));
}

QJsonObject ChargingBackend::purchase(
    const QString &mobile, const QJsonObject &args, QHash<QString, QJsonObject> &accounts)
{
    // operator[] is used on a number requester already resolved, so it names an existing account.
    QJsonObject &account = accounts[mobile];
    // toString(m_payPwd) falls back to the demo default when the account holds no string payPwd.
    const QString payPwd = account.value(QStringLiteral("payPwd")).toString(m_payPwd);
    if (args.value(QStringLiteral("payPwd")).toString() != payPwd)
        return reply(QStringLiteral("0"), QStringLiteral("支付密码错误"));
    const auto money = cents(args.value(QStringLiteral("money")));
    // Between 1 and 50000 cents, that is 0.01 to 500.00.
    if (!money || *money <= 0 || *money > 50000)
        return reply(QStringLiteral("0"), QStringLiteral("金额有误"));
    // Checked before booking, so a refused purchase leaves the balance and the bills untouched.
    if (AccountBills::balance(account) < *money)
        return reply(QStringLiteral("0"), QStringLiteral("余额不足"));
    // book moves the balance in the caller's account object and returns the new balance, which the
    // reply shows as text.
    const qint64 balance = m_bills.book(account, AccountBills::Kind::ChargeCode, *money);
    const QJsonObject order = newOrder(mobile, *money, QStringLiteral("01"));
    return reply(QStringLiteral("1"), QStringLiteral("购买成功"),
        QJsonObject { { QStringLiteral("verifyCode"), order.value(QStringLiteral("verifyCode")) },
            { QStringLiteral("balance"), AccountBills::text(balance) } });
}

QJsonObject ChargingBackend::alipayOrder(const QString &mobile, const QJsonObject &args)
{
    // No pay-password, balance or upper-limit check here, since the balance is not touched: the
    // order only waits for the payment service's report.
    const auto money = cents(args.value(QStringLiteral("money")));
    if (!money || *money <= 0)
        return reply(QStringLiteral("0"), QStringLiteral("金额有误"));
    // The code is bought once the payment service reports the payment at the order's notify_url; a cancelled
    // payment leaves nothing.
    const QJsonObject order = newOrder(mobile, *money, QString());
    // The string handed to the payment client; out_trade_no is the key paid() later looks up, and
    // notify_url sends the report back to this backend's alipayNotify method.
    const QString orderInfo
        = QStringLiteral("partner=\"demo\"&out_trade_no=\"%1\"&subject=\"Ampora充电码\"&total_fee=\"%2\""
                         "&notify_url=\"%3/portal/vomiraAppServcie/rest/servcie/getAppInfo?methodName=alipayNotify\""
                         "&sign=\"demo\"")
              .arg(order.value(QStringLiteral("orderNo")).toString(), AccountBills::text(*money), m_baseUrl);
    return reply(QStringLiteral("1"), QStringLiteral("成功"),
        QJsonObject { { QStringLiteral("alipayorderinfo"), orderInfo },
            { QStringLiteral("verifyCode"), order.value(QStringLiteral("verifyCode")) } });
}

QJsonObject ChargingBackend::scan(const QString &mobile, const QJsonObject &args)
{
    // encryptData must equal a pile's "qr" exactly, and the first matching pile wins.
    const QString code = args.value(QStringLiteral("encryptData")).toString();
    for (const QJsonValue &v : std::as_const(m_piles)) {
        const QJsonObject pile = v.toObject();
        if (pile.value(QStringLiteral("qr")).toString() != code)
            continue;
        const QDateTime now = QDateTime::currentDateTime();
        const int n = m_next++;
        // Trace for n = 2: 100000 + 96542 % 900000 = 196542; the modulo keeps the result between
        // 100000 and 999999.
        const QString checkCode = QStringLiteral("%1").arg(100000 + n * 48271 % 900000);
        QJsonObject data{{QStringLiteral("markVerifyType"), pile.value(QStringLiteral("markVerifyType"))},
                         {QStringLiteral("amountNo"), pile.value(QStringLiteral("amountNo"))},
                         {QStringLiteral("checkCode"), checkCode},
                         {QStringLiteral("equipNo"), pile.value(QStringLiteral("equipNo"))},
                         {QStringLiteral("failReason"), QString()},
                         {QStringLiteral("forwardMoney"), pile.value(QStringLiteral("forwardMoney"))},
                         {QStringLiteral("gunNo"), pile.value(QStringLiteral("gunNo"))},
                         {QStringLiteral("operTime"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                         {QStringLiteral("tradeFlowNo"), QStringLiteral("T%1%2").arg(now.toString(QStringLiteral("yyyyMMddHHmmss"))).arg(n, 3, 10, QLatin1Char('0'))}};
        // The stored scan keeps operTime as epoch milliseconds in text while the reply uses a
        // formatted date; both carry the same checkCode.
        m_histories[mobile].scans.prepend(QJsonObject { { QStringLiteral("codeStatus"), QStringLiteral("0") },
            { QStringLiteral("checkCode"), checkCode },
            { QStringLiteral("forwardMoney"), pile.value(QStringLiteral("forwardMoney")) },
            { QStringLiteral("operTime"), QString::number(now.toMSecsSinceEpoch()) },
            { QStringLiteral("stakeAddr"), pile.value(QStringLiteral("stakeAddr")) },
            { QStringLiteral("equipNo"), pile.value(QStringLiteral("equipNo")) },
            { QStringLiteral("amountNo"), pile.value(QStringLiteral("amountNo")) },
            { QStringLiteral("failReason"), QString() },
            { QStringLiteral("gunNo"), pile.value(QStringLiteral("gunNo")) } });
        return reply(QStringLiteral("1"), QStringLiteral("开始充电"), data);
    }
    return reply(QStringLiteral("0"), QStringLiteral("无法识别的充电桩二维码"));
}

// The charging tab's records: each bought code as a charge-code record, then the other records.
QJsonArray ChargingBackend::records(const QString &mobile) const
{
    // value() gives an empty History for an unseen account without inserting one.
    const History history = m_histories.value(mobile);
    QJsonArray out = history.records;
    // Oldest first onto the front, so the newest code leads.
    for (auto it = history.orders.end(); it != history.orders.begin();) {
        QJsonObject order = (*--it).toObject();
        // Waiting orders live in m_unpaid, not here; this filter skips any other non-"01" entry,
        // such as one from the demo data.
        if (order.value(QStringLiteral("isEffect")).toString() != QLatin1String("01"))
            continue;
        // Changes only this copy; the stored order never gets a typeCode.
        order.insert(QStringLiteral("typeCode"), QStringLiteral("4"));
        out.prepend(order);
    }
    return out;
}

QJsonArray ChargingBackend::orders(const QString &mobile, const QString &isEffect) const
{
    QJsonArray out;
    // An empty isEffect lists every order, otherwise only exact matches, keeping newest first.
    for (const QJsonValue &v : m_histories.value(mobile).orders)
        if (isEffect.isEmpty() || v.toObject().value(QStringLiteral("isEffect")).toString() == isEffect)
            out << v;
    return out;
}

std::optional<QJsonObject> ChargingBackend::handleMethod(const QString &method, const QJsonObject &args,
                                                         QHash<QString, QJsonObject> &accounts)
{
    static const QStringList ours { QStringLiteral("queryCommonStation"), QStringLiteral("querySpreChargeInfo"),
        QStringLiteral("insertPrechargeOrder"), QStringLiteral("getAcountNoCardChargingOrders"),
        QStringLiteral("queryChargeCodeOrderInfo"), QStringLiteral("quickMarkVerifyCharge"),
        QStringLiteral("queryMarkVerifyList") };
    // Checked before requester, so other handlers' methods pass through untouched and never get a
    // "no user" reply.
    if (!ours.contains(method))
        return std::nullopt;
    const QString mobile = requester(args, accounts);
    if (mobile.isEmpty())
        return reply(QStringLiteral("0"), QStringLiteral("用户不存在"));
    // The stations list comes only from the demo data; nothing here adds to it.
    if (method == QLatin1String("queryCommonStation"))
        return reply(QStringLiteral("1"), QStringLiteral("成功"), m_histories.value(mobile).recentStations);
    if (method == QLatin1String("querySpreChargeInfo"))
        return reply(QStringLiteral("1"), QStringLiteral("成功"), records(mobile));
    if (method == QLatin1String("insertPrechargeOrder"))
        return purchase(mobile, args, accounts);
    if (method == QLatin1String("getAcountNoCardChargingOrders"))
        return alipayOrder(mobile, args);
    if (method == QLatin1String("queryChargeCodeOrderInfo"))
        return reply(QStringLiteral("1"), QStringLiteral("成功"),
            orders(mobile, args.value(QStringLiteral("isEffect")).toString()));
    if (method == QLatin1String("quickMarkVerifyCharge"))
        return scan(mobile, args);
    // queryMarkVerifyList
    return reply(QStringLiteral("1"), QStringLiteral("查询成功"), m_histories.value(mobile).scans);
}
