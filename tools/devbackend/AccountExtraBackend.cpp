/*
 * Answers the password, mobile-number and real-name methods against account and password tables
 * that the caller owns and shares with other handlers, so every change made here is seen by them
 * at once. The constructor adds two demo accounts to those tables. handleMethod matches the method
 * name and checks the demo SMS code or the stored password where a method needs one. It then edits
 * the shared tables or its own table of submitted real-name records, which realNameRecord joins
 * with the account's own flag to answer queries. A method it does not know is left to the caller.
 */
#include "AccountExtraBackend.h"

#include "ImageStore.h"

#include <QJsonArray>

namespace {
// The only verifyCode value accepted by the methods below; no code is ever generated or sent.
const QString kDemoSmsCode = QStringLiteral("123456");

// Wraps a reply in the result/message/data envelope; data is an empty array unless given, so
// failure replies still carry a data field.
QJsonObject answer(const QString &result, const QString &message, const QJsonValue &data = QJsonArray())
{
    return QJsonObject { { QStringLiteral("result"), result }, { QStringLiteral("message"), message },
        { QStringLiteral("data"), data } };
}

// A string argument by key; a missing or non-string value gives an empty string, which then fails
// the equality checks below.
QString text(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}
} // namespace

AccountExtraBackend::AccountExtraBackend(
    QHash<QString, QJsonObject> &accounts, QHash<QString, QString> &passwords, ImageStore &images)
    : m_accounts(accounts)
    , m_passwords(passwords)
    , m_images(images)
{
    // Second demo account: no name and an isRealname of "-1", so realNameRecord finds nothing for
    // it until it submits a record.
    const QString mobile = QStringLiteral("13800138001");
    // insert replaces any account already stored under this number, and the password insert below
    // does the same.
    m_accounts.insert(mobile,
        QJsonObject { { QStringLiteral("mobile"), mobile }, { QStringLiteral("consNo"), QStringLiteral("9000138001") },
            { QStringLiteral("consId"), QStringLiteral("10002") }, { QStringLiteral("consName"), QString() },
            { QStringLiteral("organcode"), QStringLiteral("1101") },
            { QStringLiteral("cityCode"), QStringLiteral("110100") },
            { QStringLiteral("balance"), QStringLiteral("0.00") },
            { QStringLiteral("balanceIos"), QStringLiteral("0.00") },
            { QStringLiteral("paypwdsucc"), QStringLiteral("0") },
            { QStringLiteral("isRealname"), QStringLiteral("-1") }, { QStringLiteral("userImageUrl"), QString() } });
    // Both added accounts share this login password, which the caller's login compares against
    // this table.
    m_passwords.insert(mobile, QStringLiteral("ampora123"));

    // Verified, with some money and no pay password: the way to the pay-password page.
    const QString third = QStringLiteral("13800138002");
    // An isRealname of "1" makes realNameRecord build a record for this account without any
    // submission.
    m_accounts.insert(third,
        QJsonObject { { QStringLiteral("mobile"), third }, { QStringLiteral("consNo"), QStringLiteral("9000138002") },
            { QStringLiteral("consId"), QStringLiteral("10003") },
            { QStringLiteral("consName"), QStringLiteral("李四") }, { QStringLiteral("consSex"), QStringLiteral("1") },
            { QStringLiteral("addr"), QStringLiteral("北京市海淀区中关村大街") },
            { QStringLiteral("organcode"), QStringLiteral("1101") },
            { QStringLiteral("cityCode"), QStringLiteral("110100") },
            { QStringLiteral("balance"), QStringLiteral("50.00") },
            { QStringLiteral("balanceIos"), QStringLiteral("50.00") },
            { QStringLiteral("paypwdsucc"), QStringLiteral("0") },
            { QStringLiteral("isRealname"), QStringLiteral("1") }, { QStringLiteral("userImageUrl"), QString() } });
    m_passwords.insert(third, QStringLiteral("ampora123"));
}

// A submitted record wins over the account flag, so after addUserNameAuthentication the stored
// record is answered whatever the flag says.
QJsonObject AccountExtraBackend::realNameRecord(const QString &mobile) const
{
    if (m_realName.contains(mobile))
        return m_realName.value(mobile);
    // value() on an unknown mobile gives an empty object whose flag is not "1", so the result is
    // empty.
    const QJsonObject account = m_accounts.value(mobile);
    if (account.value(QStringLiteral("isRealname")).toString() != QLatin1String("1"))
        return {};
    // Built afresh on each call from the account's consName, with fixed status and certificate
    // fields and no photos.
    return QJsonObject { { QStringLiteral("isRealname"), QStringLiteral("1") },
        { QStringLiteral("verifyStatus"), QStringLiteral("02") },
        { QStringLiteral("verifyManualStatus"), QStringLiteral("02") },
        { QStringLiteral("contactName"), account.value(QStringLiteral("consName")) },
        { QStringLiteral("certNo"), QStringLiteral("110101199003071234") }, { QStringLiteral("imageFront"), QString() },
        { QStringLiteral("imageBack"), QString() }, { QStringLiteral("verifyRemark"), QString() } };
}

// Each branch returns a complete reply, and checks run in the order written, so a wrong SMS code
// is reported before an unknown account.
std::optional<QJsonObject> AccountExtraBackend::handleMethod(const QString &method, const QJsonObject &args)
{
    // Every branch finds its account by this argument, the key of m_accounts.
    const QString mobile = text(args, "mobile");
    if (method == QLatin1String("retrieveLoginPassword")) {
        if (text(args, "verifyCode") != kDemoSmsCode)
            return answer(QStringLiteral("0"), QStringLiteral("验证码错误"));
        if (!m_accounts.contains(mobile))
            return answer(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // The new password is stored as sent, with no checks on it; an empty one is accepted.
        m_passwords.insert(mobile, text(args, "newPassword"));
        return answer(QStringLiteral("1"), QStringLiteral("密码重置成功"));
    }
    if (method == QLatin1String("updatePassword")) {
        if (!m_accounts.contains(mobile))
            return answer(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // No SMS code here: the old password must equal the stored one exactly.
        if (m_passwords.value(mobile) != text(args, "queryPwd"))
            return answer(QStringLiteral("0"), QStringLiteral("原密码错误"));
        m_passwords.insert(mobile, text(args, "newPassword"));
        return answer(QStringLiteral("1"), QStringLiteral("密码修改成功，请重新登录"));
    }
    if (method == QLatin1String("changeUserMobile")) {
        const QString newMobile = text(args, "newMobile");
        if (text(args, "verifyCode") != kDemoSmsCode)
            return answer(QStringLiteral("0"), QStringLiteral("验证码错误"));
        if (!m_accounts.contains(mobile))
            return answer(QStringLiteral("0"), QStringLiteral("用户不存在"));
        // A newMobile equal to mobile is already a key, so it is refused here as well.
        if (m_accounts.contains(newMobile))
            return answer(QStringLiteral("0"), QStringLiteral("该手机号已注册"));
        // Rekeys the account, its password and any submitted real-name record to the new number;
        // consNo is untouched, so anything kept by consumer number stays with the account.
        QJsonObject account = m_accounts.take(mobile);
        account.insert(QStringLiteral("mobile"), newMobile);
        m_accounts.insert(newMobile, account);
        m_passwords.insert(newMobile, m_passwords.take(mobile));
        if (m_realName.contains(mobile))
            m_realName.insert(newMobile, m_realName.take(mobile));
        return answer(QStringLiteral("1"), QStringLiteral("手机号修改成功"));
    }
    if (method == QLatin1String("addUserNameAuthentication")) {
        if (!m_accounts.contains(mobile))
            return answer(QStringLiteral("0"), QStringLiteral("用户不存在"));
        if (text(args, "imageFront").isEmpty() || text(args, "imageBack").isEmpty())
            return answer(QStringLiteral("0"), QStringLiteral("请上传身份证照片"));
        // The account's own flag becomes "0", and a new submission replaces any earlier record for
        // this mobile.
        m_accounts[mobile].insert(QStringLiteral("isRealname"), QStringLiteral("0"));
        m_realName.insert(mobile,
            QJsonObject { { QStringLiteral("isRealname"), QStringLiteral("0") },
                { QStringLiteral("verifyStatus"), QStringLiteral("01") },
                { QStringLiteral("verifyManualStatus"), QStringLiteral("01") },
                { QStringLiteral("contactName"), args.value(QStringLiteral("contactName")) },
                { QStringLiteral("certNo"), args.value(QStringLiteral("certNo")) },
                // The photos come back on the page that shows the record under review.
                { QStringLiteral("imageFront"), m_images.keep(text(args, "imageFront")) },
                { QStringLiteral("imageBack"), m_images.keep(text(args, "imageBack")) },
                { QStringLiteral("verifyRemark"), QStringLiteral("资料已提交，请耐心等待审核") } });
        return answer(QStringLiteral("1"), QStringLiteral("提交成功"));
    }
    if (method == QLatin1String("queryAuthenticationInfo")) {
        // No account check here: an unknown mobile simply has no record and gets the failure
        // reply.
        const QJsonObject record = realNameRecord(mobile);
        if (record.isEmpty())
            return answer(QStringLiteral("0"), QStringLiteral("暂无实名认证信息"));
        return answer(QStringLiteral("1"), QStringLiteral("成功"), record);
    }
    // Nothing for any other method, so the caller can offer it to its other handlers.
    return std::nullopt;
}
