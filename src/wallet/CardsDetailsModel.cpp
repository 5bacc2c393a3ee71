/*
 * Copies the six named members of one transaction object through Json::text, each key filling the
 * field of the same name.
 */
#include "wallet/CardsDetailsModel.h"

#include "foundation/Json.h"

CardsDetailsModel CardsDetailsModel::fromDictionary(const QJsonObject &d)
{
    CardsDetailsModel m;
    m.alnum = Json::text(d.value(QLatin1String("alnum")));
    m.tradMoney = Json::text(d.value(QLatin1String("tradMoney")));
    m.tradTime = Json::text(d.value(QLatin1String("tradTime")));
    m.tradeSn = Json::text(d.value(QLatin1String("tradeSn")));
    m.stakeAddr = Json::text(d.value(QLatin1String("stakeAddr")));
    m.measureModel = Json::text(d.value(QLatin1String("measureModel")));
    return m;
}
