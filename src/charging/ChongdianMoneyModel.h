#pragma once

#include <QJsonObject>
#include <QString>

// One charge record of the charging tab, as "querySpreChargeInfo" lists it; the keys are those of a charge-code
// order.
struct ChongdianMoneyModel {
    static constexpr int kCardRecord = 1;
    static constexpr int kCodeRecord = 4;

    int typeCode = 0;
    int measureModel = 0;
    QString verifyCode, obtainFrom, updateTime, rcvAmt, stakeAddr, expireTime, tradMoney, refundMoney;
    QString isEffect, orderNo, payMoney, rcvTime, tradTime, chareType, refundFalg, physicNo;

    static ChongdianMoneyModel fromJson(const QJsonObject &object);
};
