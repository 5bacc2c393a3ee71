/*
 * Declares the station card view: public label and button pointers that the constructor sets, a
 * delegate pointer that receives taps, and private badges whose labels are the same widgets as
 * four of the public fields.
 */
#pragma once

#include "stations/MapDataModel.h"
#include "stations/PileBadges.h"
#include "ui/View.h"

class Button;
class MarqueeLabel;
class ObjectDetailsViewDelegate;
class QLabel;

// The station card that slides up over the map: pile counts, distance, fee, hours, parking, address.
class ObjectDetailsView : public View {
    Q_OBJECT
public:
    explicit ObjectDetailsView(const QRect &frame, QWidget *parent = nullptr);

    void objectDetailsWithModelData(const MapDataModel &model, const QString &kilometes);
    void objectTogetherWithModeData(const MapDataModel &model, const QString &kilometes);

    // Not owned. While it is null, taps do nothing.
    ObjectDetailsViewDelegate *delegate = nullptr;

    // Set in the constructor. The widgets belong to the view as its children.
    QLabel *stakeKmLab, *markFastLab, *markSlowLab, *stakeFastLab, *stakeSlowLab, *stakePriceLab, *parkLab,
        *park_stateLab, *timeLab;
    MarqueeLabel *stakeAddrLab;
    Button *collectBtn, *navBtn, *bodyBtn;

private:
    void tapped(int tag);

    PileBadges m_badges;
};
