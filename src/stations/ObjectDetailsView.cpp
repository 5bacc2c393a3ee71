/*
 * Builds the station card: a bordered frame, a blue header with a point mark and two icon buttons,
 * the pile-badge row, and grey labels for distance, fee, hours, parking and a scrolling address. A
 * transparent body button covers the whole area below the header, so a tap anywhere there counts
 * as a card tap. Each button goes through tapped(), which turns its tag into the delegate's state
 * string. objectDetailsWithModelData refills every label from one MapDataModel and can be called
 * again for each station shown.
 */
#include "stations/ObjectDetailsView.h"

#include "device/Device.h"
#include "stations/ObjectDetailsViewDelegate.h"
#include "stations/StationLabels.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/TextCut.h"

#include <QLabel>

namespace {
QLabel *label(QWidget *parent, const QRect &frame, const QString &text = {}, Qt::Alignment align = Qt::AlignLeft)
{
    return StationLabels::grey(parent, frame, text, align);
}
} // namespace

ObjectDetailsView::ObjectDetailsView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int w = frame.width();
    setBackgroundColor(Qt::white);
    auto *container = new QWidget(this);
    container->setGeometry(0, 0, w, 156);
    container->setStyleSheet(QStringLiteral("border: 1px solid #1C5D9F;"));
    // The frame is only a drawn outline, so mouse events pass through it to the card.
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *header = new View(QRect(0, 0, w, 30), this);
    header->setBackgroundColor(StationLabels::blue());
    StationLabels::pointMark(header, QRect(8, 3, 24, 24));

    collectBtn = new Button(this);
    collectBtn->setGeometry(w - 80, 1, 32, 28);
    collectBtn->setBackgroundImage(QStringLiteral("My_collect"));
    collectBtn->setObjectName(QStringLiteral("stationCardCollect"));
    // Starts hidden, and no code in this class shows it again.
    collectBtn->hide();
    navBtn = new Button(this);
    navBtn->setGeometry(w - 45, 1, 32, 28);
    navBtn->setBackgroundImage(QStringLiteral("My_stakeGPS"));
    navBtn->setObjectName(QStringLiteral("stationCardNavigation"));

    // The badge row sits at y 38, under the 30-pixel header. The four label pointers are copied
    // out so the public fields reach the same widgets that m_badges places.
    m_badges = PileBadges(this, 38);
    markFastLab = m_badges.markFastLab;
    stakeFastLab = m_badges.stakeFastLab;
    markSlowLab = m_badges.markSlowLab;
    stakeSlowLab = m_badges.stakeSlowLab;
    stakeKmLab = label(this, QRect(w - 80, 38, 70, 18), QStringLiteral("0km"), Qt::AlignRight);
    stakePriceLab = label(this, QRect(8, 64, w - 16, 18), QStringLiteral("充电服务费(含电费):"));
    timeLab = label(this, QRect(8, 85, w - 16, 18), QStringLiteral("开放时间:"));
    parkLab = label(this, QRect(8, 106, w - 108, 18), QStringLiteral("停车场:"));
    park_stateLab = label(this, QRect(w - 98, 106, 60, 18), {}, Qt::AlignRight);
    label(this, QRect(8, 127, 40, 18), QStringLiteral("地址:"));
    stakeAddrLab = new MarqueeLabel(this);
    stakeAddrLab->setGeometry(50, 127, w - 70, 18);
    stakeAddrLab->setFont(Font::system(14));
    stakeAddrLab->setTextColor(StationLabels::grey());
    auto *arrow = new ImageView(QStringLiteral("My_arrows"), this);
    arrow->setGeometry(w - 20, 88, 13, 25);

    // Created after every label, so it stacks above them and catches taps across the body, from y
    // 30 down to the card's 156-pixel bottom.
    bodyBtn = new Button(this);
    bodyBtn->setGeometry(0, 30, w, 126);
    bodyBtn->setObjectName(QStringLiteral("stationCardBody"));

    connect(collectBtn, &QAbstractButton::clicked, this, [this] { tapped(1000); });
    connect(navBtn, &QAbstractButton::clicked, this, [this] { tapped(1001); });
    connect(bodyBtn, &QAbstractButton::clicked, this, [this] { tapped(1002); });
}

void ObjectDetailsView::tapped(int tag)
{
    // With no delegate set, taps are dropped.
    if (!delegate)
        return;
    // Subtracting 999 maps tag 1000 to "1", 1001 to "2" and 1002 to "3".
    delegate->didSelectStartClickState(QString::number(tag - 999));
}

void ObjectDetailsView::objectDetailsWithModelData(const MapDataModel &model, const QString &kilometes)
{
    // Re-places the badges for this station, so none left over from the previous one stays
    // visible.
    m_badges.fill(model.directPile, model.alternatingPile);
    // An empty fee shows a fixed real-time-fee text instead of a blank value.
    stakePriceLab->setText(model.chargeServiceFees.isEmpty()
                               ? QStringLiteral("充电服务费(含电费): 充电桩实时费用")
                               : QStringLiteral("充电服务费(含电费): %1").arg(model.chargeServiceFees));
    stakeKmLab->setText(kilometes);
    parkLab->setText(QStringLiteral("停车场: %1").arg(model.feesStandard));
    park_stateLab->setText(model.parkingPlace);
    timeLab->setText(QStringLiteral("开放时间: %1").arg(model.openingHour));

    // Pads the address with a space on each side before it is cut to the screen's character limit.
    const QString address = QStringLiteral(" %1 ").arg(model.stakeAddr);
    // The cut length depends on the exact screen mode: 28 characters at 750×1334, 32 at 1242×2208,
    // and 22 for any other size, including larger ones.
    const QSize mode = Device::screenMode();
    int n = 22;
    if (mode == QSize(750, 1334))
        n = 28;
    else if (mode == QSize(1242, 2208))
        n = 32;
    stakeAddrLab->setText(TextCut::head(address, n));
}

void ObjectDetailsView::objectTogetherWithModeData(const MapDataModel &model, const QString &kilometes)
{
    // Does exactly what objectDetailsWithModelData does.
    objectDetailsWithModelData(model, kilometes);
}
