/*
 * Handles the wallet method names against the shared account objects and keeps per-process state:
 * pending top-up orders, charging cards by mobile, and a once-only seed marker. A top-up is a
 * two-step flow. The order call records an Order and returns payment data whose notify address
 * points back at this server. A later alipayNotify call, read from the raw request parameters,
 * marks the order paid and books the amount through AccountBills. All other methods answer
 * immediately from the accounts or the cards. Unknown names return nullopt so another handler can
 * try them.
 */
#include "WalletBackend.h"

#include "DemoAccounts.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QString kDemoSmsCode = QStringLiteral("123456");
// Any 16-digit card number binds with this card password in the demo.
const QString kDemoCardPassword = QStringLiteral("123456");
// Top-up limit in cents: the balance after a top-up may not exceed 500000 cents, that is 5000.00.
const qint64 kCeilingCents = 500000;

QJsonObject body(const QString &result, const QString &message, const QJsonValue &data = QJsonArray())
{
    return QJsonObject { { QStringLiteral("result"), result }, { QStringLiteral("message"), message },
        { QStringLiteral("data"), data } };
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Unlike the user-centre helper, zero, negative and unparsable values all fall back, because a
// failed toInt gives 0. For example, "0" or "abc" both give the fallback. Callers therefore always
// get a positive page and size.
int number(const QJsonValue &v, int fallback)
{
    const int n = v.isDouble() ? v.toInt() : v.toString().toInt();
    return n > 0 ? n : fallback;
}

QJsonArray page(const QJsonArray &all, int page, int pageSize)
{
    QJsonArray out;
    // The start index is computed in qsizetype so that a large page times pageSize does not
    // overflow int.
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < all.size() && out.size() < pageSize; ++i)
        out.append(all.at(i));
    return out;
}
} // namespace

WalletBackend::WalletBackend(const QString &baseUrl, AccountBills &bills)
    : m_baseUrl(baseUrl)
    , m_bills(bills)
{
}

void WalletBackend::seed(const QString &mobile)
{
    // m_seeded makes seeding happen once per mobile for the life of the process, so a seeded card
    // that is later unbound is not recreated.
    if (m_seeded.contains(mobile))
        return;
    m_seeded.insert(mobile, 1);
    Card card;
    card.cardNo = QStringLiteral("8860000112345678");
    card.password = kDemoCardPassword;
    card.status = QStringLiteral("正常");
    card.operTime = QStringLiteral("2026-11-02 09:30:00");
    card.addr = QStringLiteral("北京市朝阳区望京街道阜通东大街6号");
    card.balanceCents = 1250;
    const QStringList kinds { QStringLiteral("01"), QStringLiteral("02") };
    // Three sample transactions whose amounts step by 400 cents, from 1250 to 2050. The
    // measureModel values alternate between the two kinds, and the day and minute of each time
    // advance with i.
    for (int i = 0; i < 3; ++i) {
        card.transactions.append(QJsonObject { { QStringLiteral("tradeSn"), QStringLiteral("C2026110%1").arg(i + 1) },
            { QStringLiteral("alnum"), QStringLiteral("%1").arg(8 + i * 4) },
            { QStringLiteral("measureModel"), kinds[i % 2] },
            { QStringLiteral("stakeAddr"), QStringLiteral("望京SOHO地下停车场B2层%1号桩").arg(i + 3) },
            { QStringLiteral("tradMoney"), AccountBills::text(1250 + i * 400) },
            { QStringLiteral("tradTime"), QStringLiteral("2026-11-0%1 18:2%2:00").arg(i + 3).arg(i) } });
    }
    m_cards[mobile].append(card);
}

std::optional<QJsonObject> WalletBackend::handleMethod(const QString &method, const QJsonObject &args,
    const QMap<QString, QString> &params, QHash<QString, QJsonObject> &accounts)
{
    // Read once for the methods that key on the mobile. Balance and account-detail lookups key on
    // consNo instead.
    const QString mobile = args.value(QStringLiteral("mobile")).toString();
    if (method == QLatin1String("queryDefaultOrderBalanceInfo")) {
        QJsonObject *a = DemoAccounts::find(args.value(QStringLiteral("consNo")).toString(), accounts);
        if (!a)
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // The same stored value is returned under both keys.
        const QJsonValue balance = a->value(QStringLiteral("balanceIos"));
        return body(QStringLiteral("1"), QStringLiteral("成功"),
            QJsonObject { { QStringLiteral("balance"), balance }, { QStringLiteral("balanceIos"), balance } });
    }
    if (method == QLatin1String("getAcountRechargeOrders")
        || method == QLatin1String("getWeiXinAppPayAcountRechargeOrders")) {
        QJsonObject *a = DemoAccounts::find(mobile, accounts);
        const qint64 amount = AccountBills::cents(args.value(QStringLiteral("money")));
        if (!a)
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // Example: with a balance of 499000 cents, a request of 20.00 (2000 cents) gives 501000,
        // which is rejected. Zero or negative amounts are rejected too.
        if (amount <= 0 || amount + AccountBills::balance(*a) > kCeilingCents)
            return body(QStringLiteral("0"), QStringLiteral("充值金额不正确"));
        // Seconds since the epoch plus a process-wide counter, so two orders created within the
        // same second still get distinct numbers.
        const QString orderNo = QStringLiteral("W%1%2").arg(QDateTime::currentSecsSinceEpoch()).arg(m_nextOrder++);
        // The account's own mobile is stored, not the request argument, so the later notify finds
        // the account by the value it is filed under.
        m_orders.insert(orderNo, Order { a->value(QStringLiteral("mobile")).toString(), amount, false });
        // The WeiXin variant returns the order number as prepay_id. Otherwise an Alipay order
        // string is built.
        if (method == QLatin1String("getWeiXinAppPayAcountRechargeOrders"))
            return body(QStringLiteral("1"), QStringLiteral("成功"),
                QJsonObject { { QStringLiteral("prepay_id"), orderNo },
                    { QStringLiteral("nonce_str"), QStringLiteral("demo") },
                    { QStringLiteral("timestamp"), QString::number(QDateTime::currentSecsSinceEpoch()) },
                    { QStringLiteral("sign"), QStringLiteral("demo") } });
        // notify_url leads back to this server's getAppInfo route with methodName=alipayNotify, so
        // the payment callback lands in the branch below. out_trade_no carries the order number it
        // will look up.
        const QString order = QStringLiteral(
            "partner=\"2088000000000000\"&seller_id=\"pay@ampora.example\"&out_trade_no=\"%1\""
            "&subject=\"Ampora账户充值\"&body=\"账户余额充值\"&total_fee=\"%2\""
            "&notify_url=\"%3/portal/vomiraAppServcie/rest/servcie/getAppInfo?methodName=alipayNotify\""
            "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\""
            "&sign_type=\"RSA\"&sign=\"demo\"")
                                  .arg(orderNo, AccountBills::text(amount), m_baseUrl);
        return body(
            QStringLiteral("1"), QStringLiteral("成功"), QJsonObject { { QStringLiteral("alipayorderinfo"), order } });
    }
    if (method == QLatin1String("alipayNotify")) {
        // The payment service reports a paid order; each order is credited once.
        const QString orderNo = params.value(QStringLiteral("out_trade_no"));
        auto it = m_orders.find(orderNo);
        if (it == m_orders.end() || it->paid)
            return body(QStringLiteral("0"), QStringLiteral("订单不存在"));
        it->paid = true;
        QJsonObject *a = DemoAccounts::find(it->mobile, accounts);
        if (!a)
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"));
        m_bills.book(*a, AccountBills::Kind::TopUp, it->cents);
        return body(QStringLiteral("1"), QStringLiteral("成功"));
    }
    // Only the fixed code kDemoSmsCode is accepted, and nothing is stored.
    if (method == QLatin1String("verifySMSCode")) {
        if (args.value(QStringLiteral("smsCode")).toString() != kDemoSmsCode)
            return body(QStringLiteral("0"), QStringLiteral("验证码错误"));
        return body(QStringLiteral("1"), QStringLiteral("验证成功"));
    }
    if (method == QLatin1String("setAlertPayPwd") || method == QLatin1String("retrievePayPassword")) {
        QJsonObject *a = DemoAccounts::find(mobile, accounts);
        if (!a)
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // Only retrievePayPassword needs the SMS code. setAlertPayPwd changes the password without
        // any check.
        if (method == QLatin1String("retrievePayPassword")
            && args.value(QStringLiteral("verifyCode")).toString() != kDemoSmsCode)
            return body(QStringLiteral("0"), QStringLiteral("验证码错误"));
        // The password is read from payPwd for a set and from newPayPwd for a retrieval.
        a->insert(QStringLiteral("paypwdsucc"), QStringLiteral("1"));
        // Kept for the purchases that ask for it.
        a->insert(QStringLiteral("payPwd"),
            args.value(
                method == QLatin1String("setAlertPayPwd") ? QStringLiteral("payPwd") : QStringLiteral("newPayPwd")));
        return body(QStringLiteral("1"), QStringLiteral("设置成功"));
    }
    if (method == QLatin1String("queryBindingCardInfo")) {
        if (!DemoAccounts::find(mobile, accounts))
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // Seeding here means the first listing of an account already shows its sample card.
        seed(mobile);
        const int p = number(args.value(QStringLiteral("page")), 1);
        const int size = number(args.value(QStringLiteral("pageSize")), 5);
        const QString cardNo = args.value(QStringLiteral("cardNo")).toString();
        const QList<Card> &cards = m_cards[mobile];
        // With a cardNo, the reply is that card's transaction page instead of the card list.
        if (!cardNo.isEmpty()) {
            for (const Card &c : cards)
                if (c.cardNo == cardNo)
                    return body(QStringLiteral("1"), QStringLiteral("成功"), page(c.transactions, p, size));
            return body(QStringLiteral("0"), QStringLiteral("未找到该卡"));
        }
        // Only reachable after every card, including the seeded one, has been unbound.
        if (cards.isEmpty())
            return body(QStringLiteral("0"), QStringLiteral("您还没有绑定充电卡"));
        QJsonArray all;
        for (const Card &c : cards)
            all.append(QJsonObject { { QStringLiteral("mobile"), mobile }, { QStringLiteral("cardNo"), c.cardNo },
                { QStringLiteral("balance"), double(c.balanceCents) / 100.0 },
                { QStringLiteral("cardStatus"), c.status }, { QStringLiteral("operTime"), c.operTime },
                { QStringLiteral("cardAddr"), c.addr } });
        return body(QStringLiteral("1"), QStringLiteral("成功"), page(all, p, size));
    }
    if (method == QLatin1String("userChargeBinding")) {
        if (!DemoAccounts::find(mobile, accounts))
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // Seeding first puts the sample card number into m_cards, so binding that same number is
        // reported as already bound.
        seed(mobile);
        // The card number arrives percent-encoded and must decode to exactly 16 digits.
        const QString cardNo = QUrl::fromPercentEncoding(args.value(QStringLiteral("cardNo")).toString().toUtf8());
        static const QRegularExpression sixteenDigits(QStringLiteral("^\\d{16}$"));
        if (!sixteenDigits.match(cardNo).hasMatch()
            || args.value(QStringLiteral("cardPwd")).toString() != kDemoCardPassword)
            return body(QStringLiteral("0"), QStringLiteral("卡号或密码错误"));
        // Duplicates are checked across every mobile, so a card is bound to at most one account.
        for (const auto &list : std::as_const(m_cards))
            for (const Card &c : list)
                if (c.cardNo == cardNo)
                    return body(QStringLiteral("0"), QStringLiteral("该卡已被绑定"));
        Card card;
        card.cardNo = cardNo;
        card.password = kDemoCardPassword;
        card.status = QStringLiteral("正常");
        card.operTime = now();
        card.addr = QStringLiteral("北京市朝阳区望京街道");
        // A newly bound card starts with 5000 cents and no transactions.
        card.balanceCents = 5000;
        m_cards[mobile].append(card);
        return body(QStringLiteral("1"), QStringLiteral("绑定成功"));
    }
    if (method == QLatin1String("removeBindingCard")) {
        // The app escapes the password once more than the address needs.
        const QString password = QUrl::fromPercentEncoding(args.value(QStringLiteral("cardPwd")).toString().toUtf8());
        // Only the password is decoded. The card number is compared as sent.
        const QString cardNo = args.value(QStringLiteral("cardNo")).toString();
        QList<Card> &cards = m_cards[mobile];
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // Both the number and the password must match. The first matching card is removed.
            if (cards[i].cardNo == cardNo && cards[i].password == password) {
                cards.removeAt(i);
                return body(QStringLiteral("1"), QStringLiteral("解绑成功"));
            }
        }
        return body(QStringLiteral("0"), QStringLiteral("卡号或密码错误"));
    }
    if (method == QLatin1String("queryAccountDetails")) {
        const QString consNo = args.value(QStringLiteral("consNo")).toString();
        QJsonObject *a = DemoAccounts::find(consNo, accounts);
        if (!a)
            return body(QStringLiteral("0"), QStringLiteral("用户不存在"), QJsonArray());
        // Bill rows come from AccountBills::of for the given businessType, and the default page
        // size here is 100.
        const QJsonArray matching = m_bills.of(*a, args.value(QStringLiteral("businessType")).toString());
        const int p = number(args.value(QStringLiteral("page")), 1);
        const int size = number(args.value(QStringLiteral("pageSize")), 100);
        QJsonArray rows = page(matching, p, size);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // toObject returns a copy, so each edited row must be written back into the array.
            QJsonObject row = rows.at(i).toObject();
            row.insert(QStringLiteral("page"), p);
            row.insert(QStringLiteral("pageSize"), size);
            rows[i] = row;
        }
        return body(QStringLiteral("1"), QStringLiteral("成功"), rows);
    }
    return std::nullopt;
}
