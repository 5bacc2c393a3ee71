#pragma once

#include <QJsonObject>
#include <QString>

// One prepaid charge-code order of "queryChargeCodeOrderInfo".
struct ChargeCodeOrder {
    QString isEffect, orderNo, payMoney, rcvTime, updateTime, verifyCode, virLogicNo, expireTime, stakeAddr;
    QString tradMoney, refundMoney, rcvAmt, measureModel, tradTime, obtainFrom;
    qint32 refundFalg = 0;

    // Keys without a field are ignored; a missing key leaves its field empty.
    static ChargeCodeOrder fromJson(const QJsonObject &object);
    // The state's integer value (ChargeCodeState), read once when the record is made.
    qint64 state() const { return m_state; }

private:
    qint64 m_state = 0;
};
