#pragma once

#include "foundation/Money.h"

#include <QJsonObject>
#include <QString>

// One bound charging card, or one transaction of a card.
class MyCarModel {
public:
    QString mobile;
    QString cardNo;
    QString pageSize;
    QString page;
    Money balance; // the card's balance
    QString cardStatus;
    QString operTime;
    QString cardAddr;
    QString alnum;
    QString tradMoney;
    QString tradTime;
    QString tradeSn;
    QString stakeAddr;
    QString measureModel;

    // Keys without a property are ignored.
    static MyCarModel fromDictionary(const QJsonObject &dictionary);
    QString dictionaryToJson(const QJsonObject &dictionary) const;
};
