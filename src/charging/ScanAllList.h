#pragma once

#include <QJsonObject>
#include <QString>

// One scan-to-charge record of "queryMarkVerifyList".
struct ScanAllList {
    QString codeStatus, checkCode, operTime, stakeAddr, equipNo, amountNo, failReason, gunNo;
    // Whole yuan; a fractional or textual reply value is cut to its integer part, null keeps 0.
    int forwardMoney = 0;

    static ScanAllList fromJson(const QJsonObject &object);
};
