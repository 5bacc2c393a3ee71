#pragma once

#include "foundation/Money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// One movement of the account, from one object of the bill query's "data". Amounts are kept exactly.
class AccountDetail {
public:
    QString rcvType;
    QString rcvDate;
    Money balance;
    qint32 page = 0;
    qint32 pageSize = 0;
    QString businessType;
    QString consId;
    QString logicNo;
    Money rcvAmt;
    QString tradeSn;
    qint32 rcvId = 0;
    QString typeCode;

    // Keys without a field are ignored; a missing key leaves its field empty.
    static AccountDetail fromDictionary(const QJsonObject &dictionary);
    // One record per object of a reply's list, in order; items that are not objects make none.
    static QList<AccountDetail> listFrom(const QJsonValue &data);

    // The sign of the kind in the all-movements list: "-" for charging ("02") and charge codes ("03").
    QString kindSign() const;
    QString kindIcon() const;
};
