#include "stations/ObjectDetailsView.h"

#include "device/Device.h"
#include "stations/ObjectDetailsViewDelegate.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"

#include <QLabel>

namespace {
const QColor kBlue(0x1C, 0x5D, 0x9F);
const QColor kOrange(0xEE, 0xA1, 0x38);
const QColor kGrey(0x6E, 0x6F, 0x70);

QLabel *label(QWidget *parent, const QRect &frame, const QString &text = {}, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(14));
    l->setAlignment(align | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kGrey);
    l->setPalette(p);
    return l;
}

QLabel *badge(QWidget *parent, const QRect &frame, const QString &text, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(14));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 5px;").arg(color.name()));
    return l;
}

bool hasPiles(const QString &count)
{
    return !count.isEmpty() && count != QLatin1String("0");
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
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *header = new View(QRect(0, 0, w, 30), this);
    header->setBackgroundColor(kBlue);
    auto *dot = new QLabel(QStringLiteral("点"), header);
    dot->setGeometry(8, 3, 24, 24);
    dot->setFont(Font::system(14));
    dot->setAlignment(Qt::AlignCenter);
    dot->setStyleSheet(QStringLiteral("color: white; border: 1px solid white; border-radius: 12px;"));

    collectBtn = new Button(this);
    collectBtn->setGeometry(w - 80, 1, 32, 28);
    collectBtn->setBackgroundImage(QStringLiteral("My_collect"));
    collectBtn->setObjectName(QStringLiteral("stationCardCollect"));
    collectBtn->hide();
    navBtn = new Button(this);
    navBtn->setGeometry(w - 45, 1, 32, 28);
    navBtn->setBackgroundImage(QStringLiteral("My_stakeGPS"));
    navBtn->setObjectName(QStringLiteral("stationCardNavigation"));

    markFastLab = badge(this, QRect(8, 38, 36, 18), QStringLiteral("直流"), kBlue);
    stakeFastLab = label(this, QRect(49, 38, 45, 18), QStringLiteral("0个"));
    markSlowLab = badge(this, QRect(116, 38, 36, 18), QStringLiteral("交流"), kOrange);
    stakeSlowLab = label(this, QRect(157, 38, 45, 18), QStringLiteral("0个"));
    for (QLabel *l : {markFastLab, stakeFastLab, markSlowLab, stakeSlowLab})
        l->hide();
    stakeKmLab = label(this, QRect(w - 80, 38, 70, 18), QStringLiteral("0km"), Qt::AlignRight);
    stakePriceLab = label(this, QRect(8, 64, w - 16, 18), QStringLiteral("充电服务费(含电费):"));
    timeLab = label(this, QRect(8, 85, w - 16, 18), QStringLiteral("开放时间:"));
    parkLab = label(this, QRect(8, 106, w - 108, 18), QStringLiteral("停车场:"));
    park_stateLab = label(this, QRect(w - 98, 106, 60, 18), {}, Qt::AlignRight);
    label(this, QRect(8, 127, 40, 18), QStringLiteral("地址:"));
    stakeAddrLab = new MarqueeLabel(this);
    stakeAddrLab->setGeometry(50, 127, w - 70, 18);
    stakeAddrLab->setFont(Font::system(14));
    stakeAddrLab->setTextColor(kGrey);
    auto *arrow = new ImageView(QStringLiteral("My_arrows"), this);
    arrow->setGeometry(w - 20, 88, 13, 25);

    bodyBtn = new Button(this);
    bodyBtn->setGeometry(0, 30, w, 126);
    bodyBtn->setObjectName(QStringLiteral("stationCardBody"));

    connect(collectBtn, &QAbstractButton::clicked, this, [this] { tapped(1000); });
    connect(navBtn, &QAbstractButton::clicked, this, [this] { tapped(1001); });
    connect(bodyBtn, &QAbstractButton::clicked, this, [this] { tapped(1002); });
}

void ObjectDetailsView::tapped(int tag)
{
    if (!delegate)
        return;
    delegate->didSelectStartClickState(QString::number(tag - 999));
}

void ObjectDetailsView::objectDetailsWithModelData(const MapDataModel &model, const QString &kilometes)
{
    for (QLabel *l : {markFastLab, stakeFastLab, markSlowLab, stakeSlowLab})
        l->hide();
    QLabel *first = nullptr, *firstCount = nullptr, *second = nullptr, *secondCount = nullptr;
    if (hasPiles(model.directPile)) {
        first = markFastLab, firstCount = stakeFastLab, second = markSlowLab, secondCount = stakeSlowLab;
    } else if (hasPiles(model.alternatingPile)) {
        first = markSlowLab, firstCount = stakeSlowLab, second = markFastLab, secondCount = stakeFastLab;
    }
    if (first) {
        first->move(8, first->y());
        second->move(116, second->y());
        firstCount->move(first->geometry().right() + 1 + 5, firstCount->y());
        secondCount->move(second->geometry().right() + 1 + 5, secondCount->y());
        for (QLabel *l : {first, firstCount, second, secondCount})
            l->show();
    }
    stakeFastLab->setText(QStringLiteral("%1个").arg(model.directPile));
    stakeSlowLab->setText(QStringLiteral("%1个").arg(model.alternatingPile));
    stakePriceLab->setText(model.chargeServiceFees.isEmpty()
                               ? QStringLiteral("充电服务费(含电费): 充电桩实时费用")
                               : QStringLiteral("充电服务费(含电费): %1").arg(model.chargeServiceFees));
    stakeKmLab->setText(kilometes);
    parkLab->setText(QStringLiteral("停车场: %1").arg(model.feesStandard));
    park_stateLab->setText(model.parkingPlace);
    timeLab->setText(QStringLiteral("开放时间: %1").arg(model.openingHour));

    const QString address = QStringLiteral(" %1 ").arg(model.stakeAddr);
    const QSize mode = Device::screenMode();
    int n = 22;
    if (mode == QSize(750, 1334))
        n = 28;
    else if (mode == QSize(1242, 2208))
        n = 32;
    stakeAddrLab->setText(address.left(n));
}

void ObjectDetailsView::objectTogetherWithModeData(const MapDataModel &model, const QString &kilometes)
{
    objectDetailsWithModelData(model, kilometes);
}
