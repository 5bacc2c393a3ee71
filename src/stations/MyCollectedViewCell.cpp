/*
 * Lays out one favourite-station row at fixed coordinates across the window width: a blue title
 * band with the route button, direct and alternating pile badges, four caption and value rows, and
 * a grey spacer. setModel only pushes a CollectModel's texts into the labels; the owning
 * controller wires up and tags the route button.
 */
#include "stations/MyCollectedViewCell.h"

#include "stations/StationLabels.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/MarqueeLabel.h"
#include "ui/Window.h"

#include <QLabel>

namespace {
// A grey value label marked with the object name "value", so it can be told apart from the grey
// captions the same helper makes.
QLabel *value(QWidget *parent, const QRect &frame)
{
    auto *l = StationLabels::grey(parent, frame);
    l->setObjectName(QStringLiteral("value"));
    return l;
}
} // namespace

MyCollectedViewCell::MyCollectedViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    const int W = Window::kWidth;
    setSelectionStyle(SelectionStyle::Gray);
    QWidget *content = contentView();
    setBackgroundColor(Qt::white);

    // Rows below this 34-high band sit 22 apart from y 68 (68, 90, 112, 134), each 18 high.
    auto *band = new View(QRect(0, 0, W, 34), content);
    band->setBackgroundColor(StationLabels::blue());
    StationLabels::pointMark(band, QRect(10, 5, 24, 24));
    ChargePlaceLabel = new QLabel(band);
    ChargePlaceLabel->setGeometry(42, 7, W - 100, 20);
    ChargePlaceLabel->setFont(Font::boldSystem(15));
    StationLabels::setTextColor(ChargePlaceLabel, Qt::white);
    xianlu = new Button(band);
    xianlu->setObjectName(QStringLiteral("xianlu"));
    xianlu->setGeometry(W - 50, 3, 32, 28);
    xianlu->setBackgroundImage(QStringLiteral("My_stakeGPS"));

    StationLabels::badge(content, QRect(10, 44, 36, 18), QStringLiteral("直流"), StationLabels::blue());
    zhiliubel = value(content, QRect(51, 44, 50, 18));
    StationLabels::badge(content, QRect(116, 44, 36, 18), QStringLiteral("交流"), StationLabels::orange());
    jiaoliubel = value(content, QRect(157, 44, 50, 18));

    StationLabels::grey(content, QRect(10, 68, 70, 18), QStringLiteral("开放时间:"));
    OpenTimeLabel = value(content, QRect(80, 68, W - 90, 18));
    StationLabels::grey(content, QRect(10, 90, 70, 18), QStringLiteral("停车场:"));
    ParkinglotLabel = value(content, QRect(80, 90, W - 90, 18));
    StationLabels::grey(content, QRect(10, 112, 70, 18), QStringLiteral("充电费:"));
    ChargeMoneyLabel = value(content, QRect(80, 112, W - 90, 18));
    StationLabels::grey(content, QRect(10, 134, 70, 18), QStringLiteral("地址:"));
    PlaceLabel = new MarqueeLabel(content);
    PlaceLabel->setGeometry(80, 134, W - 90, 18);
    PlaceLabel->setFont(Font::system(14));
    PlaceLabel->setTextColor(StationLabels::grey());

    // The gap between two favourites.
    auto *gap = new View(QRect(0, 156, W, 10), content);
    // The spacer runs from y 156 to 166, so a row's content ends at 166, the height the controller
    // gives every row.
    gap->setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
}

// Every label is overwritten on each call, so a reused cell keeps nothing of the favourite it
// showed before.
void MyCollectedViewCell::setModel(const CollectModel &model)
{
    ChargePlaceLabel->setText(model.stakeName);
    OpenTimeLabel->setText(model.openingHour);
    ParkinglotLabel->setText(model.parkingPlace);
    ChargeMoneyLabel->setText(model.chargeServiceFees);
    PlaceLabel->setText(model.stakeAddr);
    zhiliubel->setText(model.directPile);
    jiaoliubel->setText(model.alternatingPile);
}
