#pragma once

#include "charging/ChargeCodeOrderCell.h"

// A charge code used for charging, with what the charging cost and what came back.
class HasBeenChargingTableViewCell : public ChargeCodeOrderCell {
    Q_OBJECT
public:
    explicit HasBeenChargingTableViewCell(const QString &reuseIdentifier);
    void configModel(const ChargeCodeOrder &model) override;
};
