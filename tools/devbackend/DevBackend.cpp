/*
 * Fronts the demo backend: reads JSON files from the data directory, holds the shared account and
 * password tables seeded from account.json, and routes each request to whichever handler claims
 * it. handleMethod answers a few account methods itself and offers the rest to the wallet,
 * account-extra, station, user-centre, extras and charging handlers in a fixed order, the first
 * answer winning. After them it falls back to a file named after the method. handleMap and
 * handleImage route map paths and image names the same way, and decodeForm turns a form body into
 * the parameter map the handlers read.
 */
#include "DevBackend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {
// The only smsCode or verifyCode value the methods below accept.
const QString kDemoSmsCode = QStringLiteral("123456");
}

// baseUrl goes to the image store, the wallet and the charging payment strings, so their links
// point back at this backend.
DevBackend::DevBackend(const QString &dataDir, const QString &baseUrl)
    : m_dataDir(dataDir)
    , m_images(baseUrl)
    , m_stations(load(QStringLiteral("stations")).toArray())
    , m_bills(load(QStringLiteral("account")).toObject().value(QStringLiteral("mobile")).toString())
    , m_wallet(baseUrl, m_bills)
    , m_extras(load(QStringLiteral("stations")).toArray(), load(QStringLiteral("places")).toArray(),
          load(QStringLiteral("account")).toObject())
    , m_charging(load(QStringLiteral("charging")).toObject(),
          load(QStringLiteral("account")).toObject().value(QStringLiteral("mobile")).toString(), m_bills, baseUrl)
{
    // The owner's account and login password come from account.json; a missing file gives an empty
    // object stored under an empty mobile key.
    const QJsonObject account = load(QStringLiteral("account")).toObject();
    const QString mobile = account.value(QStringLiteral("mobile")).toString();
    m_accounts.insert(mobile, account);
    m_passwords.insert(mobile, account.value(QStringLiteral("queryPwd")).toString());
}

// Reads data/<name>.json on each call, with no caching. A file that cannot be opened gives an
// undefined value; one that does not parse gives an empty array, since a null document's array()
// is empty.
QJsonValue DevBackend::load(const QString &name) const
{
    QFile file(m_dataDir + QLatin1Char('/') + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

// The body is compact JSON; anything that is not an object is sent as an array, so an undefined
// value becomes "[]".
DevBackend::Answer DevBackend::json(const QJsonValue &value)
{
    Answer a;
    a.body = value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                              : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return a;
}

DevBackend::Answer DevBackend::reply(const QString &result, const QString &message, const QJsonValue &data)
{
    return json(QJsonObject{{QStringLiteral("result"), result},
                            {QStringLiteral("message"), message},
                            {QStringLiteral("data"), data}});
}

QJsonObject DevBackend::accountFor(const QString &mobile) const
{
    // The pay password stays here.
    QJsonObject account = m_accounts.value(mobile);
    // Removed from the copy only; the stored account keeps payPwd for the charging purchase check.
    account.remove(QStringLiteral("payPwd"));
    return account;
}

DevBackend::Answer DevBackend::handleMethod(const QString &method, const QJsonObject &args,
                                            const QMap<QString, QString> &params)
{
    // A paid charge code is the charging side's; every other payment notice is the wallet's.
    if (method == QLatin1String("alipayNotify"))
        if (const auto answer = m_charging.paid(params.value(QStringLiteral("out_trade_no"))))
            return json(*answer);
    // The wallet sees every method first, so any method it claims is never answered further down.
    if (const auto answer = m_wallet.handleMethod(method, args, params, m_accounts))
        return json(*answer);
    const QString mobile = args.value(QStringLiteral("mobile")).toString();
    if (method == QLatin1String("login")) {
        if (!m_accounts.contains(mobile))
            return reply(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // A number with no stored password compares as an empty string.
        if (m_passwords.value(mobile) != args.value(QStringLiteral("queryPwd")).toString())
            return reply(QStringLiteral("0"), QStringLiteral("密码错误"));
        return reply(QStringLiteral("1"), QStringLiteral("登录成功"), accountFor(mobile));
    }
    if (method == QLatin1String("registCodeLogin")) {
        if (args.value(QStringLiteral("smsCode")).toString() != kDemoSmsCode)
            return reply(QStringLiteral("0"), QStringLiteral("验证码错误"));
        if (!m_accounts.contains(mobile))
            return reply(QStringLiteral("0"), QStringLiteral("用户不存在"));
        return reply(QStringLiteral("1"), QStringLiteral("登录成功"), accountFor(mobile));
    }
    if (method == QLatin1String("getVerifyCode"))
        return reply(QStringLiteral("1"), QStringLiteral("验证码已发送（演示验证码 123456）"));
    if (method == QLatin1String("registerAccount")) {
        // A taken number is refused before the code is checked.
        if (m_accounts.contains(mobile))
            return reply(QStringLiteral("0"), QStringLiteral("该手机号已注册"));
        if (args.value(QStringLiteral("verifyCode")).toString() != kDemoSmsCode)
            return reply(QStringLiteral("0"), QStringLiteral("验证码错误"));
        // The new account starts as a copy of account.json, so every field not overwritten below,
        // a payPwd included if the file has one, is inherited.
        QJsonObject account = load(QStringLiteral("account")).toObject();
        account.insert(QStringLiteral("mobile"), mobile);
        account.insert(QStringLiteral("consName"), QString());
        // "90" followed by the last eight digits: mobile 13900001234 gives consNo 9000001234.
        account.insert(QStringLiteral("consNo"), QStringLiteral("90%1").arg(mobile.right(8)));
        account.insert(QStringLiteral("balance"), QStringLiteral("0.00"));
        account.insert(QStringLiteral("balanceIos"), QStringLiteral("0.00"));
        m_accounts.insert(mobile, account);
        m_passwords.insert(mobile, args.value(QStringLiteral("queryPwd")).toString());
        return reply(QStringLiteral("1"), QStringLiteral("注册成功"));
    }
    if (method == QLatin1String("getTokenStr"))
        return reply(QStringLiteral("1"), QStringLiteral("成功"),
                     QJsonArray{QJsonObject{{QStringLiteral("token"), QStringLiteral("demo-token-%1").arg(m_nextToken++)}}});
    if (method == QLatin1String("updateUserInfo")) {
        if (!m_accounts.contains(mobile))
            return reply(QStringLiteral("0"), QStringLiteral("用户不存在"));
        QJsonObject &a = m_accounts[mobile];
        // Inserting a missing argument's undefined value removes that key, so a save without addr
        // clears the stored one.
        a.insert(QStringLiteral("addr"), args.value(QStringLiteral("addr")));
        a.insert(QStringLiteral("consName"), args.value(QStringLiteral("consName")));
        a.insert(QStringLiteral("consSex"), args.value(QStringLiteral("consSex")));
        // The head image is kept and served back; a save without one keeps the one on record.
        const QString image = m_images.keep(args.value(QStringLiteral("userImageStr")).toString());
        if (!image.isEmpty())
            a.insert(QStringLiteral("userImageUrl"), image);
        // consName is returned at the top level as well as inside data.
        QJsonObject body { { QStringLiteral("result"), QStringLiteral("1") },
            { QStringLiteral("message"), QStringLiteral("保存成功") },
            { QStringLiteral("consName"), a.value(QStringLiteral("consName")) },
            { QStringLiteral("data"), accountFor(mobile) } };
        return json(body);
    }
    // From here the first handler with an answer wins, so moving a line changes which handler owns
    // a shared method name.
    if (const auto answer = m_accountExtra.handleMethod(method, args))
        return json(*answer);
    if (const auto answer = m_stations.handleMethod(method, args))
        return json(*answer);
    if (const auto answer = m_userCentre.handleMethod(method, args))
        return json(*answer);
    if (const auto answer = m_extras.handleMethod(method, args))
        return json(*answer);
    if (const auto answer = m_charging.handleMethod(method, args, m_accounts))
        return json(*answer);
    // Everything else answers from data/<methodName>.json when there is one.
    const QJsonValue canned = load(method);
    // An object with its own result is sent as stored; any other loaded value, an unparsable
    // file's empty array included, is wrapped as a success.
    if (canned.isObject() && canned.toObject().contains(QStringLiteral("result")))
        return json(canned);
    if (!canned.isUndefined())
        return reply(QStringLiteral("1"), QStringLiteral("成功"), canned);
    // Only a method whose file could not be opened reaches here.
    return reply(QStringLiteral("0"), QStringLiteral("演示后台没有这个方法：%1").arg(method));
}

DevBackend::Answer DevBackend::handleMap(const QString &path, const QMap<QString, QString> &params)
{
    // The answer is the stored file plus info "OK", whatever the params; a missing file gives just
    // {"info":"OK"}.
    if (path.endsWith(QLatin1String("/geocode/regeo"))) {
        const QJsonObject regeo = load(QStringLiteral("map_regeo")).toObject();
        QJsonObject out = regeo;
        out.insert(QStringLiteral("info"), QStringLiteral("OK"));
        Q_UNUSED(params);
        return json(out);
    }
    if (const auto answer = m_stations.handleMap(path, params))
        return json(*answer);
    if (const auto answer = m_extras.handleMap(path, params))
        return json(*answer);
    // Unclaimed paths get 404 with an error body in the status/info form of the map replies.
    Answer a;
    a.status = 404;
    a.body = R"({"status":"0","info":"UNKNOWN_PATH"})";
    return a;
}

DevBackend::Answer DevBackend::handleImage(const QString &name) const
{
    Answer a;
    // The image store decides which names exist; any other name gets a plain-text 404.
    if (const auto image = m_images.image(name)) {
        a.contentType = image->contentType;
        a.body = image->bytes;
        return a;
    }
    a.status = 404;
    a.contentType = "text/plain";
    a.body = "no such image";
    return a;
}

QMap<QString, QString> DevBackend::decodeForm(const QByteArray &encoded)
{
    QMap<QString, QString> out;
    // Trace "a=1+2&b=%2B&c&&a=9": the empty piece is skipped, c gets an empty value, "+" becomes a
    // space before percent-decoding so "%2B" stays a plus, and the later a=9 replaces "1 2"
    // because QMap::insert overwrites.
    for (const QByteArray &pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first '=' splits the pair, so a value may itself contain '='.
        const int eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        QByteArray k = key, v = value;
        k.replace('+', ' ');
        v.replace('+', ' ');
        out.insert(QUrl::fromPercentEncoding(k), QUrl::fromPercentEncoding(v));
    }
    return out;
}
