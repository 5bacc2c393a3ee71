/*
 * Fills one question's title and content from a downloaded object, keeping texts and numbers and
 * blanking every other kind.
 */
#include "account/QuestionModel.h"

#include "foundation/Json.h"

namespace {
QString textOf(const QJsonValue &value)
{
    return value.isString() || value.isDouble() ? Json::text(value) : QString();
}
} // namespace

QuestionModel &QuestionModel::initWithHomeWorkDic(const QJsonObject &dic)
{
    title = textOf(dic.value(QLatin1String("title")));
    content = textOf(dic.value(QLatin1String("content")));
    return *this;
}
