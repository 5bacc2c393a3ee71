/*
 * Builds one error-report record from one reply item by copying seventeen text fields, each under
 * its own reply key. The table pairs each key with a pointer to the member it fills, and the loop
 * reads every pair through MapDataModel::field. A missing item, a missing key, or a value that is
 * not text, number or Boolean leaves that member "".
 */
#include "stations/InquireCorrectModel.h"

#include "stations/MapDataModel.h"

InquireCorrectModel InquireCorrectModel::fromDictionary(const QJsonValue &value)
{
    InquireCorrectModel m;
    // Keys are spelt exactly as the reply spells them, "errorRevoceryId" included. A key that does
    // not match simply leaves its member "".
    const std::pair<const char *, QString InquireCorrectModel::*> fields[] = {
        {"errorRevoceryId", &InquireCorrectModel::errorRevoceryId},
        {"consId", &InquireCorrectModel::consId},
        {"userName", &InquireCorrectModel::userName},
        {"mobile", &InquireCorrectModel::mobile},
        {"stakePointName", &InquireCorrectModel::stakePointName},
        {"stakePointAddr", &InquireCorrectModel::stakePointAddr},
        {"alternatingNum", &InquireCorrectModel::alternatingNum},
        {"directNum", &InquireCorrectModel::directNum},
        {"parkingPlace", &InquireCorrectModel::parkingPlace},
        {"parkingFee", &InquireCorrectModel::parkingFee},
        {"openTime", &InquireCorrectModel::openTime},
        {"remark", &InquireCorrectModel::remark},
        {"createTime", &InquireCorrectModel::createTime},
        {"handleStatus", &InquireCorrectModel::handleStatus},
        {"handleRemark", &InquireCorrectModel::handleRemark},
        {"handleUser", &InquireCorrectModel::handleUser},
        {"handleTime", &InquireCorrectModel::handleTime},
    };
    for (const auto &[key, field] : fields)
        m.*field = MapDataModel::field(value, key);
    return m;
}
