/*
 * Answers the two user-centre methods with fixed JSON bodies. handleMethod dispatches by name,
 * questions pages a built-in list of four question-and-answer pairs, and feedback only checks that
 * two fields are not blank. Every body carries result, message and data keys, with result "1" for
 * success and "0" for a rejected request.
 */
#include "UserCentreBackend.h"

#include <QJsonArray>

namespace {
QJsonObject answer(const QString &result, const QString &message, const QJsonValue &data = QJsonArray())
{
    return QJsonObject { { QStringLiteral("result"), result }, { QStringLiteral("message"), message },
        { QStringLiteral("data"), data } };
}

// Accepts a JSON number or a numeric string. Anything unparsable gives the fallback, while a
// parsed zero or negative value is returned unchanged for the caller to clamp.
int number(const QJsonValue &v, int fallback)
{
    if (v.isDouble())
        return v.toInt();
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    return ok ? n : fallback;
}

const QList<QPair<QString, QString>> &demoQuestions()
{
    static const QList<QPair<QString, QString>> list = {
        { QStringLiteral("如何充值?"),
            QStringLiteral("在“我的钱包”中选择充值金额和支付方式，支付完成后余额即时到账。") },
        { QStringLiteral("充电码怎么用?"),
            QStringLiteral("购买后在“充电码”记录中查看，在充电桩上输入充电码即可开始充电。") },
        { QStringLiteral("忘记支付密码怎么办?"), QStringLiteral("在“设置 - 支付密码”中通过短信验证码重新设置。") },
        { QStringLiteral("发票如何开具?"), QStringLiteral("请联系客服，提供手机号和充电时间。") },
    };
    return list;
}
} // namespace

std::optional<QJsonObject> UserCentreBackend::handleMethod(const QString &method, const QJsonObject &args)
{
    if (method == QLatin1String("queryCommonQuestion"))
        return questions(args);
    if (method == QLatin1String("addUserAdviceInfo"))
        return feedback(args);
    return std::nullopt;
}

QJsonObject UserCentreBackend::questions(const QJsonObject &args)
{
    // Both values are clamped to at least 1, so the start index is never negative. With page 2 and
    // pageSize 3 the loop starts at index 3 and returns only the fourth question. A page past the
    // end yields an empty array that still reports success.
    const int page = qMax(1, number(args.value(QStringLiteral("page")), 1));
    const int pageSize = qMax(1, number(args.value(QStringLiteral("pageSize")), 10));
    QJsonArray data;
    const auto &all = demoQuestions();
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < all.size() && data.size() < pageSize; ++i)
        data.append(QJsonObject {
            { QStringLiteral("title"), all.at(i).first }, { QStringLiteral("content"), all.at(i).second } });
    return answer(QStringLiteral("1"), QStringLiteral("成功"), data);
}

QJsonObject UserCentreBackend::feedback(const QJsonObject &args)
{
    // Whitespace-only text counts as empty. The content is checked before the contact, so a
    // request missing both reports the content error.
    if (args.value(QStringLiteral("adviceContent")).toString().trimmed().isEmpty())
        return answer(QStringLiteral("0"), QStringLiteral("反馈内容不能为空"));
    if (args.value(QStringLiteral("adviceUser")).toString().trimmed().isEmpty())
        return answer(QStringLiteral("0"), QStringLiteral("联系方式不能为空"));
    return answer(QStringLiteral("1"), QStringLiteral("感谢您的反馈"));
}
