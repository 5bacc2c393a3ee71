#pragma once

#include "charging/ScanAllList.h"
#include "ui/TableViewCell.h"

#include <QPointer>

class ImageView;
class MarqueeLabel;
class View;

// One scan record: pile number, state, check code, frozen amount, scan time and the scrolling address.
class ScanAllListTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 157;
    // Stands in for an empty address.
    static const QString kSampleAddress;

    explicit ScanAllListTableViewCell(const QString &reuseIdentifier);
    // The view a list shows when it holds no record.
    static View *emptyView();

    void configModel(const ScanAllList &model);

    QPointer<QLabel> numberLable, useTypeLable, cheackLabel, moneyLable, scanTimeLable;
    QPointer<QWidget> chargeAddressLable;
    QPointer<ImageView> pictureImageView;
    QPointer<MarqueeLabel> label;

private:
    QColor m_stateColor;
};
