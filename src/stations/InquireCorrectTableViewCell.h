#pragma once

#include "stations/InquireCorrectModel.h"
#include "ui/TableViewCell.h"

class MarqueeLabel;
class QLabel;
class View;

// One error report: the station, its time and every field it corrected, or a note that it did not.
class InquireCorrectTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit InquireCorrectTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void configwithModel(const InquireCorrectModel &model);
    // The view the records page shows when there are none.
    static View *emptyView();
    // "yyyy-MM-dd HH:mm:ss" in the device's time zone of a text of milliseconds since 1970.
    static QString timeText(const QString &createTime);

    QLabel *chargeStakeLable, *timeLabel, *directStakeLable, *notDierectStakeLable, *parkPlaceLable, *parkMoneyLable,
        *openTimeLable, *stakeAdressLabel, *remarkLable;
    MarqueeLabel *stakeNameLabel, *label;
};
