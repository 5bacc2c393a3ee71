#pragma once

#include "stations/StationDetailsModel.h"
#include "ui/TableViewCell.h"

class ImageView;
class QLabel;
class View;

// One pile of a station: picture, kind badge, number, rated power, voltage and the state badge.
class StationDetailsCell : public TableViewCell {
    Q_OBJECT
public:
    explicit StationDetailsCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void cellWithModelData(const StationDetailsModel &model);
    void prepareForReuse() override;

    // The state badge's colour for a state word, or nothing when the badge keeps its colour.
    static std::optional<QColor> stateColor(const QString &state);
    static QString stateText(const QString &state);

    ImageView *stakeImgV;
    QLabel *stakeStateLabel, *equipNoLab, *maxOutPowerLab, *maxOutVoltLab, *chargeStatusLabel;
    // The colours shown now; invalid while none is set.
    QColor kindColor() const { return m_kindColor; }
    QColor stateBadgeColor() const { return m_stateColor; }

protected:
    void layoutSubviews() override;

private:
    void setKindColor(const QColor &color);
    void setStateColor(const QColor &color);
    void layoutStateBadge();

    View *m_line;
    QColor m_kindColor, m_stateColor;
};
