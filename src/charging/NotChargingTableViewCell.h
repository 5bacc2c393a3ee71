#pragma once

#include "charging/ChargeCodeOrderCell.h"

// A charge code not yet used for charging.
class NotChargingTableViewCell : public ChargeCodeOrderCell {
    Q_OBJECT
public:
    explicit NotChargingTableViewCell(const QString &reuseIdentifier);
    void configModel(const ChargeCodeOrder &model) override;
};
