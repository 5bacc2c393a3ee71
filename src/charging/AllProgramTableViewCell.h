#pragma once

#include "charging/ChargeCodeOrderCell.h"

// A charge code in the all-states list: its state in colour, the expiry for a code not used or expired, the used
// code's band for one used.
class AllProgramTableViewCell : public ChargeCodeOrderCell {
    Q_OBJECT
public:
    static constexpr int kShortHeight = 99;
    static constexpr int kTallHeight = 148;

    explicit AllProgramTableViewCell(const QString &reuseIdentifier);
    void configModel(const ChargeCodeOrder &model) override;
    static int heightFor(const ChargeCodeOrder &model);
};
