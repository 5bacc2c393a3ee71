#pragma once

#include <QJsonObject>

// The station queries' success test: "result" is the text "1" (a number 1 is not).
inline bool resultIsTextOne(const QJsonObject &reply)
{
    const QJsonValue result = reply.value(QLatin1String("result"));
    return result.isString() && result.toString() == QLatin1String("1");
}
