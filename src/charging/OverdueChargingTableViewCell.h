/*
 * Declares the expired-code row, which its source fills by state alone.
 */
#pragma once

#include "charging/ChargeCodeOrderCell.h"

// An expired charge code.
class OverdueChargingTableViewCell : public ChargeCodeOrderCell {
    Q_OBJECT
public:
    explicit OverdueChargingTableViewCell(const QString &reuseIdentifier);
    void configModel(const ChargeCodeOrder &model) override;
};
