/*
 * Lays out a fixed-geometry white cell for one scan record and fills it from a ScanAllList in
 * configModel; it also builds the parentless placeholder shown for an empty list. The constructor
 * creates every label once, while configModel replaces the address label on each call with a new
 * marquee placed where the old one stood.
 */
#include "charging/ScanAllListTableViewCell.h"

#include "charging/ChargingPage.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QDateTime>
#include <QLabel>

const QString ScanAllListTableViewCell::kSampleAddress = QStringLiteral("北京市朝阳区望京街10号望京SOHO T1地下停车场入口");

ScanAllListTableViewCell::ScanAllListTableViewCell(const QString &reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    View *c = contentView();
    c->setBackgroundColor(Qt::white);
    const QColor grey(0x66, 0x66, 0x66);
    pictureImageView = new ImageView(QStringLiteral("charge_btn_ic_scansign"), c);
    pictureImageView->setGeometry(15, 14, 24, 24);
    // The two caption labels, this one and 充电地址：, are not kept; only the value labels are stored.
    ChargingPage::label(c, QRect(47, 14, 70, 24), 14, QStringLiteral("充电桩:"), grey);
    numberLable = ChargingPage::label(c, QRect(110, 14, 170, 24), 15, QString(), Qt::black, QStringLiteral("numberLable"));
    useTypeLable = ChargingPage::label(c, QRect(290, 14, 70, 24), 14, QString(), QColor(0x64, 0xBC, 0x42),
                                       QStringLiteral("useTypeLable"));
    useTypeLable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The green shared by the 未用 and 已用 states; configModel sets the color on every call, so a
    // reused cell that showed 过期 in red turns green again.
    m_stateColor = QColor(0x64, 0xBC, 0x42);
    auto *line = new View(QRect(15, 50, Window::kWidth - 15, 1), c);
    line->setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
    cheackLabel = ChargingPage::label(c, QRect(15, 60, 200, 20), 13, QString(), grey, QStringLiteral("cheackLabel"));
    moneyLable = ChargingPage::label(c, QRect(215, 60, 145, 20), 13, QString(), grey, QStringLiteral("moneyLable"));
    moneyLable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scanTimeLable = ChargingPage::label(c, QRect(15, 88, 345, 20), 13, QString(), grey, QStringLiteral("scanTimeLable"));
    ChargingPage::label(c, QRect(15, 118, 70, 21), 13, QStringLiteral("充电地址："), grey);
    chargeAddressLable = ChargingPage::label(c, QRect(85, 118, 275, 21), 13, QString(), grey,
                                             QStringLiteral("chargeAddressLable"));
}

View *ScanAllListTableViewCell::emptyView()
{
    // Made without a parent, so the caller must give it one; the list page parents it to itself.
    auto *view = new View;
    view->setObjectName(QStringLiteral("scanEmptyView"));
    view->setBackgroundColor(ChargingPage::kBackground);
    auto *image = new ImageView(QStringLiteral("charge_btn_ic_scansign"), view);
    image->setGeometry((Window::kWidth - 60) / 2, 120, 60, 60);
    QLabel *text = ChargingPage::label(view, QRect(0, 196, Window::kWidth, 24), 15, QStringLiteral("暂无扫描记录"),
                                       QColor(0x99, 0x99, 0x99));
    text->setAlignment(Qt::AlignCenter);
    return view;
}

void ScanAllListTableViewCell::configModel(const ScanAllList &model)
{
    numberLable->setText(model.equipNo);
    // Only "0" and "1" have their own text; any other status, including an empty one, shows 过期 in
    // red.
    if (model.codeStatus == QLatin1String("0")) {
        useTypeLable->setText(QStringLiteral("未用"));
        ChargingPage::setTextColor(useTypeLable, m_stateColor);
    } else if (model.codeStatus == QLatin1String("1")) {
        useTypeLable->setText(QStringLiteral("已用"));
        ChargingPage::setTextColor(useTypeLable, m_stateColor);
    } else {
        useTypeLable->setText(QStringLiteral("过期"));
        ChargingPage::setTextColor(useTypeLable, Qt::red);
    }
    cheackLabel->setText(QStringLiteral("验证码：%1").arg(model.checkCode));
    moneyLable->setText(QStringLiteral("冻结金额：%1元").arg(model.forwardMoney));
    const qint64 seconds = qint64(model.operTime.toDouble() / 1000);
    scanTimeLable->setText(QStringLiteral("扫描时间：%1").arg(
        QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));

    // A fresh scrolling label in the address's place each time; the one before goes.
    const QRect old = chargeAddressLable->geometry();
    // Parent and place are read first, because deleting the widget nulls the guarded pointer.
    QWidget *parent = chargeAddressLable->parentWidget();
    delete chargeAddressLable.data();
    auto *marquee = new MarqueeLabel(parent);
    marquee->setObjectName(QStringLiteral("chargeAddressLable"));
    marquee->setGeometry(old.x(), old.y(), old.width(), 21);
    marquee->setFont(Font::system(13));
    marquee->setTextColor(QColor(0x66, 0x66, 0x66));
    marquee->setText(model.stakeAddr.isEmpty() ? kSampleAddress : model.stakeAddr);
    chargeAddressLable = marquee;
    // Both pointers name the same marquee; label stays null until the first configModel.
    label = marquee;
    // A child added to a widget that is already shown stays hidden until it is shown itself.
    marquee->show();
}
