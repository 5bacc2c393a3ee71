#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class ImageView;

// One payment way of the purchase page; the page adds the icon and title.
class ChargeingOrderTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    ChargeingOrderTableViewCell();

    QPointer<ImageView> _xianshiImg;
};
