/*
 * A plain value for one card transaction's six text fields, filled from a reply object by
 * fromDictionary.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// The fields of one card transaction.
class CardsDetailsModel {
public:
    QString alnum;
    QString tradMoney;
    QString tradTime;
    QString tradeSn;
    QString stakeAddr;
    QString measureModel;

    static CardsDetailsModel fromDictionary(const QJsonObject &dictionary);
};
