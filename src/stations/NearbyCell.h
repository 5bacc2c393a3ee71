#pragma once

#include "stations/MapDataModel.h"
#include "stations/PileBadges.h"
#include "ui/TableViewCell.h"

#include <functional>

class Button;
class ImageView;
class QLabel;
class View;

// One station of the nearby list: a white card under a blue band with its name and route button.
class NearbyCell : public TableViewCell {
    Q_OBJECT
public:
    explicit NearbyCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void cellWithNearbyData(const MapDataModel &model, const QString &myLatitude, const QString &myLongitude);

    // The route button was tapped.
    std::function<void(Button *button)> startClick;

    View *bgView;
    // The count badges and their placing.
    PileBadges badges;
    QLabel *stakeNameLab, *stakeKmLab, *markFastLab, *stakeFastLab, *markSlowLab, *stakeSlowLab, *stakePriceLab,
        *parkLab, *park_stateLab, *timeLab, *stakeAddrLab;
    Button *routeButton;

    // The card width W the layout is built on, by the screen mode.
    static int layoutWidth();

protected:
    void layoutSubviews() override;
};
