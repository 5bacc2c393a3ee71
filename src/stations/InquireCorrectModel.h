#pragma once

#include <QJsonValue>
#include <QString>

// One error report the user sent, as the records query returns it. Every field is text.
class InquireCorrectModel {
public:
    static InquireCorrectModel fromDictionary(const QJsonValue &value);

    QString errorRevoceryId, consId, userName, mobile, stakePointName, stakePointAddr, alternatingNum, directNum,
        parkingPlace, parkingFee, openTime, remark, createTime, handleStatus, handleRemark, handleUser, handleTime;
};
