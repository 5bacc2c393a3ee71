/*
 * Lays out one error-report card and fills it from a record. The constructor places nine plain
 * labels at fixed positions inside the cell width, then lays two scrolling labels over the name
 * line and beside the address caption. configwithModel sets the texts for each row the cell shows,
 * so a reused cell takes its values from the new record. Empty corrected fields read "[未纠错]".
 * emptyView and timeText are static helpers that need no cell.
 */
#include "stations/InquireCorrectTableViewCell.h"

#include "stations/StationLabels.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/Window.h"

#include <QDateTime>
#include <QLabel>

namespace {
const QString kAddressCaption = QStringLiteral("地址：");

// Every card line starts in this dark grey; timeLabel is turned back to the grey tone after it is
// made.
QLabel *line(QWidget *parent, const QRect &frame)
{
    auto *l = StationLabels::grey(parent, frame);
    StationLabels::setTextColor(l, QColor(0x33, 0x33, 0x33));
    return l;
}

// Caption followed by the value, or by "[未纠错]" when the report left it empty; for example ("停车费：",
// "") gives "停车费：[未纠错]".
QString corrected(const QString &caption, const QString &value)
{
    return caption + (value.isEmpty() ? QStringLiteral("[未纠错]") : value);
}

MarqueeLabel *marquee(QWidget *parent, const QRect &frame)
{
    auto *m = new MarqueeLabel(parent);
    m->setGeometry(frame);
    m->setFont(Font::system(14));
    return m;
}
} // namespace

InquireCorrectTableViewCell::InquireCorrectTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    // The table sits 10 in from each side of the window, so the card is 20 narrower; lines are
    // inset 10 more on each side.
    const int W = Window::kWidth - 20;
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    QWidget *content = contentView();
    chargeStakeLable = line(content, QRect(10, 8, W - 20, 21));
    timeLabel = line(content, QRect(10, 32, W - 20, 18));
    StationLabels::setTextColor(timeLabel, StationLabels::grey());
    auto *separator = new View(QRect(10, 54, W - 20, 1), content);
    separator->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));
    // Two columns: the left starts at x 10 and the right at W/2, each W/2 - 10 wide.
    directStakeLable = line(content, QRect(10, 60, W / 2 - 10, 18));
    notDierectStakeLable = line(content, QRect(W / 2, 60, W / 2 - 10, 18));
    parkPlaceLable = line(content, QRect(10, 82, W / 2 - 10, 18));
    parkMoneyLable = line(content, QRect(W / 2, 82, W / 2 - 10, 18));
    openTimeLable = line(content, QRect(10, 104, W - 20, 18));
    // 50 shorter than the full lines because the scrolling address label starts 50 further right
    // and is given this same width.
    stakeAdressLabel = line(content, QRect(10, 128, W - 70, 18));
    remarkLable = line(content, QRect(10, 150, W - 20, 18));
    // The scrolling labels sit over the name's place and beside the address caption; one pair a cell, refilled
    // for every row it shows.
    const QRect name = chargeStakeLable->geometry();
    // Same place and height as the name line, 15 narrower.
    stakeNameLabel = marquee(content, QRect(name.x(), name.y(), name.width() - 15, 21));
    stakeNameLabel->setObjectName(QStringLiteral("stakeNameLabel"));
    const QRect address = stakeAdressLabel->geometry();
    // 10 + 50 + (W - 70) = W - 10, so its right edge meets the other lines'. It is raised 2 and
    // made 20 tall to sit over the 18-tall caption line.
    label = marquee(content, QRect(address.x() + 50, address.y() - 2, address.width(), 20));
    label->setObjectName(QStringLiteral("addressLabel"));
}

QString InquireCorrectTableViewCell::timeText(const QString &createTime)
{
    // createTime is milliseconds as text, divided by 1000 and truncated toward zero:
    // "1500000000999" gives 1500000000 seconds. Text that is not a number reads as 0, so it shows
    // the epoch in local time.
    const double milliseconds = createTime.toDouble();
    const qint64 seconds = qint64(milliseconds / 1000);
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void InquireCorrectTableViewCell::configwithModel(const InquireCorrectModel &model)
{
    stakeNameLabel->setText(model.stakePointName);
    label->setText(model.stakePointAddr);
    // The address itself goes in the scrolling label; this line holds only the caption, with
    // "[未纠错]" added when the address is empty.
    stakeAdressLabel->setText(model.stakePointAddr.isEmpty() ? kAddressCaption + QStringLiteral("[未纠错]")
                                                             : kAddressCaption);
    timeLabel->setText(timeText(model.createTime));
    directStakeLable->setText(corrected(QStringLiteral("直流桩数量："), model.directNum));
    notDierectStakeLable->setText(corrected(QStringLiteral("交流桩数量："), model.alternatingNum));
    parkPlaceLable->setText(corrected(QStringLiteral("停车场："), model.parkingPlace));
    parkMoneyLable->setText(corrected(QStringLiteral("停车费："), model.parkingFee));
    openTimeLable->setText(corrected(QStringLiteral("开放时间："), model.openTime));
    // The remark has its own empty wording, "备注：无", not "[未纠错]".
    remarkLable->setText(model.remark.isEmpty() ? QStringLiteral("备注：无") : QStringLiteral("备注：%1").arg(model.remark));
}

// A new parentless view on each call; the caller owns it and must give it a parent, as
// showEmptyView does. Its text is centred across the window width at y 180.
View *InquireCorrectTableViewCell::emptyView()
{
    auto *view = new View;
    view->setObjectName(QStringLiteral("inquireEmptyView"));
    view->setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    auto *text = new QLabel(QStringLiteral("暂无纠错信息"), view);
    text->setObjectName(QStringLiteral("inquireEmptyText"));
    text->setGeometry(0, 180, Window::kWidth, 24);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(Font::system(16));
    StationLabels::setTextColor(text, StationLabels::grey());
    return view;
}
