/*
 * Declares the cancelled-order row; its layout and its filling are set in its source.
 */
#pragma once

#include "charging/ChargeCodeOrderCell.h"

// A cancelled charge-code order.
class HasCancelTableViewCell : public ChargeCodeOrderCell {
    Q_OBJECT
public:
    explicit HasCancelTableViewCell(const QString &reuseIdentifier);
    void configModel(const ChargeCodeOrder &model) override;
};
