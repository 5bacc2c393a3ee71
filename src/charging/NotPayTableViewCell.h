#pragma once

#include "charging/ChargeCodeOrderCell.h"

// A charge-code order not paid for.
class NotPayTableViewCell : public ChargeCodeOrderCell {
    Q_OBJECT
public:
    explicit NotPayTableViewCell(const QString &reuseIdentifier);
    void configModel(const ChargeCodeOrder &model) override;
};
