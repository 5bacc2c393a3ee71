#pragma once

#include "charging/ChongdianModel.h"
#include "charging/ChongdianMoneyModel.h"
#include "ui/TableViewCell.h"

#include <QPointer>

class Button;
class ImageView;
class MarqueeLabel;

// The charging tab's two rows: a recent station with its route button, or a charge record.
class ChongdianTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    enum class Kind { Station, Record };
    static constexpr int kStationHeight = 130;
    static constexpr int kRecordHeight = 148;

    // Station: the first object of the cells' layout; Record: the last.
    ChongdianTableViewCell(Kind kind, const QString &reuseIdentifier);
    Kind kind() const { return m_kind; }

    void configModel(const ChongdianModel &model);
    void configMoneyModel(const ChongdianMoneyModel &model);
    void daohang() {}
    void daohangButton() {}

    // Station row.
    QPointer<QLabel> stakeNameLabel, dizhiLabel, timeLabel, distance;
    QPointer<Button> xianlu;
    // Record row.
    QPointer<ImageView> iconImage;
    QPointer<QLabel> verifyCodeLabel, obtainFromLabel, updateTimeLabel, payMoneyLabel, measureModelLabel;
    QPointer<QLabel> expireTimeLabel, tradMoneyLabel, refundMoneyLabel;
    QPointer<QWidget> stakeAddrLabel;
    QPointer<View> bgView;
    QPointer<MarqueeLabel> label;

private:
    void buildStation();
    void buildRecord();
    void showLayoutTexts();
    QLabel *makeLabel(QWidget *parent, const QRect &frame, int fontSize, const QString &name,
                      const QColor &color = QColor(0x66, 0x66, 0x66));

    Kind m_kind;
};
