#pragma once

#include "stations/CollectModel.h"
#include "ui/TableViewCell.h"

class Button;
class MarqueeLabel;
class QLabel;

// One favourite: name, hours, parking, fee, the scrolling address, the pile counts and the route button.
class MyCollectedViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit MyCollectedViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setModel(const CollectModel &model);

    QLabel *ChargePlaceLabel, *OpenTimeLabel, *ParkinglotLabel, *ChargeMoneyLabel, *zhiliubel, *jiaoliubel;
    MarqueeLabel *PlaceLabel;
    Button *xianlu;
};
