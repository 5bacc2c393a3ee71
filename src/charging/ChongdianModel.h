#pragma once

#include <QJsonObject>
#include <QString>

// One station where the user charged recently, as "queryCommonStation" lists it.
struct ChongdianModel {
    QString stakeName, stakeAddr, latitude, longitude, orderStartTime, num;

    // Keys without a field are ignored.
    static ChongdianModel fromJson(const QJsonObject &object);
};
