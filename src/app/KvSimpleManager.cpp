/*
 * Keeps the session singleton's string fields in step with backend replies and checks user input.
 * Two helpers copy reply values: one always overwrites its field, the other only does so when the
 * key exists. A login reply fills the account. When a different non-empty mobile arrives, the kept
 * real-name and edit fields are emptied first. A logout empties the account fields but leaves the
 * kept fields for the next login of the same number. Each validator requires the whole text to
 * match, and a null text always fails, except in validateNumber.
 */
#include "app/KvSimpleManager.h"

#include "foundation/Json.h"

#include <QRegularExpression>

namespace {
// Whole-text match; a missing (null) text never matches.
bool matches(const QString &text, const QString &pattern)
{
    // A null QString fails every pattern; an empty non-null one can still pass a pattern that
    // allows zero characters, such as the one in validateChinessWord.
    if (text.isNull())
        return false;
    // anchoredPattern makes the match cover the whole text, so patterns with no ^ or $, like the
    // email and QQ ones, still reject extra characters: "12345abc" fails the QQ check.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    return re.match(text).hasMatch();
}

void always(QString &field, const QJsonObject &info, const char *key)
{
    // Overwrites even when the key is missing, with whatever Json::text gives for an absent value.
    field = Json::text(info.value(QLatin1String(key)));
}

void whenPresent(QString &field, const QJsonObject &info, const char *key)
{
    // Leaves the field unchanged when the key is absent.
    const QLatin1String k(key);
    if (info.contains(k))
        field = Json::text(info.value(k));
}
} // namespace

const QString KvSimpleManager::kNoAccountMessage = QStringLiteral("服务器错误!");

std::optional<QJsonObject> KvSimpleManager::loginAccount(const QJsonObject &reply)
{
    if (Json::integer(reply.value(QLatin1String("result"))) != 1)
        return std::nullopt;
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!data.isObject() || Json::text(data.toObject().value(QLatin1String("mobile"))).isEmpty())
        return std::nullopt;
    return data.toObject();
}

KvSimpleManager *KvSimpleManager::sharedInstance()
{
    // A function-local static is built once, on the first call; the private constructor leaves
    // this as the only instance.
    static KvSimpleManager instance;
    return &instance;
}

void KvSimpleManager::takeConsSex(const QJsonObject &info)
{
    // Without the key, consSex keeps its previous value.
    if (!info.contains(QLatin1String("consSex")))
        return;
    const QJsonValue value = info.value(QLatin1String("consSex"));
    consSex = Json::text(value);
    const qint64 code = Json::integer(value);
    // The text is stored first; a value whose Json::integer is 0 or 1 is then replaced by its
    // label, and any other code keeps the raw text.
    if (code == 0)
        consSex = QStringLiteral("男");
    else if (code == 1)
        consSex = QStringLiteral("女");
}

void KvSimpleManager::setDataWithInfo(const QJsonObject &info)
{
    whenPresent(appPopularizeUrl, info, "appPopularizeUrl");
    // The presence of "balance" decides whether balance is set, but the value is read from
    // "balanceIos".
    if (info.contains(QLatin1String("balance")))
        always(balance, info, "balanceIos");
    whenPresent(isRealname, info, "isRealname");
    whenPresent(CollectId, info, "CollectId");
    always(cardNo, info, "cardNo");
    always(cityCode, info, "cityCode");
    always(consId, info, "consId");
    whenPresent(consNo, info, "consNo");
    always(mobile, info, "mobile");
    // mobile is assigned just above, so this compares the new number; an empty mobile or a
    // re-login with the same number keeps the fields from before.
    if (!mobile.isEmpty() && mobile != m_keptFor) {
        forgetKeptFields();
        m_keptFor = mobile;
    }
    always(organcode, info, "organcode");
    always(paypwdsucc, info, "paypwdsucc");
    whenPresent(queryPwd, info, "queryPwd");
    always(pageSize, info, "pageSize");
    always(page, info, "page");
    always(cardPwd, info, "cardPwd");
    always(longitude, info, "longitude");
    always(latitude, info, "latitude");
    always(equipNo, info, "equipNo");
    always(collectionType, info, "collectionType");
    always(stationSearch, info, "stationSearch");
    whenPresent(payPwd, info, "payPwd");
    whenPresent(consName, info, "consName");
    takeConsSex(info);
    whenPresent(addr, info, "addr");
    whenPresent(userImageUrl, info, "userImageUrl");
    // Runs after the plain copy of collectionType, so codes 1 and 2 turn into labels; other values
    // stay as copied.
    if (info.contains(QLatin1String("collectionType"))) {
        const qint64 kind = Json::integer(info.value(QLatin1String("collectionType")));
        if (kind == 1)
            collectionType = QStringLiteral("充电点收藏");
        else if (kind == 2)
            collectionType = QStringLiteral("充电桩收藏");
    }
}

void KvSimpleManager::forgetKeptFields()
{
    // Sets these fields to null strings; setIsLogin(false) does not touch them, so they survive a
    // logout until a different mobile logs in.
    for (QString *field : { &addText, &nameText, &chuanzhi, &certNo, &contactName, &imageFront, &imageBack,
             &verifyRemark, &verifyStatus, &verifyManualStatus, &aid, &createTime, &verifyTime })
        *field = QString();
}

void KvSimpleManager::setIsLogin(bool login)
{
    // Logging in only sets the flag; the fields come from setDataWithInfo.
    isLogin = login;
    if (login)
        return;
    // Empties the account fields with empty, non-null strings; token, CollectId, appPopularizeUrl,
    // isOnOff and the kept fields stay as they were.
    for (QString *field : {&balance, &isRealname, &cardNo, &cityCode, &consId, &consNo, &mobile, &organcode,
                           &paypwdsucc, &queryPwd, &pageSize, &page, &cardPwd, &longitude, &latitude, &equipNo,
                           &collectionType, &stationSearch, &payPwd, &addr, &consSex, &userImageUrl, &consName})
        *field = QLatin1String("");
}

void KvSimpleManager::setInquiryInfo(const QJsonObject &info)
{
    // certNo, the images, the times, contactName and verifyRemark are always overwritten;
    // isRealname, aid and both statuses change only when present.
    always(certNo, info, "certNo");
    whenPresent(isRealname, info, "isRealname");
    whenPresent(aid, info, "aid");
    always(imageBack, info, "imageBack");
    always(imageFront, info, "imageFront");
    whenPresent(verifyStatus, info, "verifyStatus");
    whenPresent(verifyManualStatus, info, "verifyManualStatus");
    always(createTime, info, "createTime");
    always(verifyTime, info, "verifyTime");
    always(contactName, info, "contactName");
    always(verifyRemark, info, "verifyRemark");
}

void KvSimpleManager::setUpPersonalCenter(const QJsonObject &info)
{
    // Changes only the keys that are present, so a partial reply keeps the other profile fields.
    whenPresent(consName, info, "consName");
    whenPresent(addr, info, "addr");
    whenPresent(userImageUrl, info, "userImageUrl");
    takeConsSex(info);
}

bool KvSimpleManager::validateMobile(const QString &text) const
{
    // Each pattern needs 11 characters starting with 1; "13812345678" passes the first one as 1,
    // 38 and eight digits.
    static const char *const patterns[] = {
        R"(^1(3[0-9]|5[0-35-9]|7[8]|8[0235-9])\d{8}$)",
        R"(^1(34[0-8]|(3[5-9]|5[017-9]|7[6]|8[278])\d)\d{7}$)",
        R"(^1(3[0-2]|5[256]|7[7]|8[156])\d{8}$)",
        R"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
    };
    // Any one matching pattern is enough.
    for (const char *p : patterns)
        if (matches(text, QString::fromLatin1(p)))
            return true;
    return false;
}

bool KvSimpleManager::validatePassword(const QString &text) const
{
    // 8 to 22 ASCII letters or digits: "abc12345" passes, "abc_1234" fails.
    return matches(text, QStringLiteral("^[a-zA-Z0-9]{8,22}+$"));
}

bool KvSimpleManager::validateIdentityCard(const QString &text)
{
    if (text.isEmpty())
        return false;
    // 15 or 18 characters: 14 or 17 digits, then a digit or x/X, as in "12345678901234567X".
    return matches(text, QStringLiteral(R"(^(\d{14}|\d{17})(\d|[xX])$)"));
}

bool KvSimpleManager::validateChinessWord(const QString &text) const
{
    // The * lets an empty non-null text pass.
    return matches(text, QStringLiteral("^[一-龥]*$"));
}

bool KvSimpleManager::validateTextField(const QString &text) const
{
    // Needs at least one character, so an empty text fails.
    return matches(text, QStringLiteral("^[a-zA-Z0-9-_一-龥]+$"));
}

bool KvSimpleManager::validateEmail(const QString &text) const
{
    return matches(text, QStringLiteral(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})"));
}

bool KvSimpleManager::validateQQ(const QString &text) const
{
    // 5 to 10 digits with no leading zero: "10000" passes, "01234" fails.
    return matches(text, QStringLiteral("[1-9][0-9]{4,9}"));
}

bool KvSimpleManager::validateMoney(const QString &text) const
{
    // Digits with an optional single dot followed by more digits: "12.5" passes, while "12." and
    // ".5" fail.
    return matches(text, QStringLiteral("^[0-9]+([.]{0,1}[0-9]+){0,1}$"));
}

bool KvSimpleManager::validateNumber(const QString &text) const
{
    // Only ASCII digits count, so full-width digits fail; an empty or null text passes because the
    // loop never runs.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
