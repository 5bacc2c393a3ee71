/*
 * Builds and fills one nearby-station card whose width is chosen from the device screen mode. The
 * constructor lays out a white card under a blue name band with a route button, pile badges, fee,
 * hours, parking and a wrapping address. cellWithNearbyData writes a MapDataModel's texts and the
 * distance from the given position, then lays out the card again so its height follows the
 * address.
 */
#include "stations/NearbyCell.h"

#include "app/TqTools.h"
#include "device/Device.h"
#include "stations/StationLabels.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"

#include <QLabel>

// A 750×1334 mode gives 375, 1242×2208 gives 414, and any other mode gives 320.
int NearbyCell::layoutWidth()
{
    const QSize mode = Device::screenMode();
    if (mode == QSize(750, 1334))
        return 320 + 55;
    if (mode == QSize(1242, 2208))
        return 320 + 94;
    return 320;
}

NearbyCell::NearbyCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    const int W = layoutWidth();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor(0xEB, 0xEB, 0xF1));
    contentView()->setBackgroundColor(QColor(0xEB, 0xEB, 0xF1));
    QWidget *content = contentView();

    bgView = new View(QRect(10, 0, W - 20, 138), content);
    bgView->setBackgroundColor(Qt::white);
    auto *band = new View(QRect(0, 0, W - 20, 30), bgView);
    band->setBackgroundColor(StationLabels::blue());
    StationLabels::pointMark(band, QRect(8, 3, 24, 24));
    stakeNameLab = new QLabel(band);
    stakeNameLab->setGeometry(37, 5, W - 105, 20);
    stakeNameLab->setFont(Font::system(14));
    StationLabels::setTextColor(stakeNameLab, Qt::white);
    routeButton = new Button(band);
    routeButton->setObjectName(QStringLiteral("nearbyRoute"));
    routeButton->setGeometry(W - 65, 1, 32, 28);
    routeButton->setBackgroundImage(QStringLiteral("My_stakeGPS"));
    connect(routeButton, &QAbstractButton::clicked, this, [this] {
        if (startClick)
            startClick(routeButton);
    });

    // The badges start at y 38 in the card. Their label pointers are copied out so the cell's own
    // fields reach the same labels.
    badges = PileBadges(bgView, 38);
    markFastLab = badges.markFastLab;
    stakeFastLab = badges.stakeFastLab;
    markSlowLab = badges.markSlowLab;
    stakeSlowLab = badges.stakeSlowLab;
    // The distance and the parking place end inside the white card, which is 20 narrower than W.
    stakeKmLab = StationLabels::grey(content, QRect(W - 100, 38, 80, 18), {}, Qt::AlignRight);
    stakePriceLab = StationLabels::grey(bgView, QRect(8, 64, W - 16, 18));
    timeLab = StationLabels::grey(bgView, QRect(8, 85, W - 16, 18));
    parkLab = StationLabels::grey(bgView, QRect(8, 106, W - 100, 18));
    park_stateLab = StationLabels::grey(bgView, QRect(W - 90, 106, 60, 18), {}, Qt::AlignRight);
    StationLabels::grey(bgView, QRect(8, 127, W - 16, 18), QStringLiteral("地址: "));
    stakeAddrLab = StationLabels::grey(bgView, QRect(50, 127, W - 75, 19));
    stakeAddrLab->setWordWrap(true);
    stakeAddrLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *arrow = new ImageView(QStringLiteral("My_arrows"), content);
    arrow->setGeometry(W - 15, 80, 11, 22);
    // Raising the distance label puts it last among the content view's children, above the arrow
    // image made after it.
    stakeKmLab->raise();
}

void NearbyCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The address height a is measured at font 14 in the cell width less 75. The card grows by a
    // over its fixed 138; for example, a = 19 gives a card 157 high, and the address label is
    // given a + 1.
    const int a = int(TqTools::shanreQueltInstance()->TheAdaptive(stakeAddrLab->text(), 14, width() - 75));
    bgView->setGeometry(10, 0, width() - 20, a + 138);
    stakeAddrLab->setGeometry(50, 127, bgView->width() - 55, a + 1);
}

void NearbyCell::cellWithNearbyData(const MapDataModel &model, const QString &myLatitude, const QString &myLongitude)
{
    badges.fill(model.directPile, model.alternatingPile);
    stakeNameLab->setText(model.stakeName);
    stakeKmLab->setText(
        TqTools::shanreQueltInstance()->getKilometersWithOneLat(myLatitude, myLongitude, model.latitude, model.longitude));
    // An empty fee shows a fixed real-time-fee text rather than nothing after the colon.
    stakePriceLab->setText(model.chargeServiceFees.isEmpty()
                               ? QStringLiteral("充电服务费(含电费):充电桩实时费用")
                               : QStringLiteral("充电服务费(含电费): %1").arg(model.chargeServiceFees));
    // The parking line shows feesStandard, while parkingPlace goes to the right-aligned state
    // label.
    parkLab->setText(QStringLiteral("停车场: %1").arg(model.feesStandard));
    park_stateLab->setText(model.parkingPlace);
    timeLab->setText(QStringLiteral("开放时间: %1").arg(model.openingHour));
    stakeAddrLab->setText(model.stakeAddr);
    // Lays out again at once, so the card's height follows the new address without waiting for a
    // layout pass.
    layoutSubviews();
}
