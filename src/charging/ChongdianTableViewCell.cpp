/*
 * Builds one of two cell layouts, chosen once at construction: a station card or a charge-record
 * card. Each builder creates only its own labels, so configModel suits station cells and
 * configMoneyModel suits record cells; the other kind's pointers stay null. A record cell shows
 * placeholder texts from showLayoutTexts until configMoneyModel fills it. Each fill replaces the
 * address label with a new MarqueeLabel, which both stakeAddrLabel and label then point to.
 */
#include "charging/ChongdianTableViewCell.h"

#include "app/TqTools.h"
#include "charging/ChargingPage.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"

ChongdianTableViewCell::ChongdianTableViewCell(Kind kind, const QString &reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
    , m_kind(kind)
{
    setSelectionStyle(SelectionStyle::None);
    // The kind decides which labels exist for the life of the cell.
    if (kind == Kind::Station)
        buildStation();
    else
        buildRecord();
}

QLabel *ChongdianTableViewCell::makeLabel(QWidget *parent, const QRect &frame, int fontSize, const QString &name,
                                          const QColor &color)
{
    // The label starts with no text; name becomes its object name.
    return ChargingPage::label(parent, frame, fontSize, QString(), color, name);
}

void ChongdianTableViewCell::buildStation()
{
    View *c = contentView();
    // The card sits 10 points inside the content view.
    auto *card = new View(QRect(10, 10, 355, 120), c);
    card->setBackgroundColor(Qt::white);
    stakeNameLabel = makeLabel(card, QRect(15, 12, 250, 20), 16, QStringLiteral("stakeNameLabel"), Qt::black);
    dizhiLabel = makeLabel(card, QRect(15, 42, 325, 18), 13, QStringLiteral("dizhiLabel"));
    timeLabel = makeLabel(card, QRect(15, 66, 325, 18), 13, QStringLiteral("timeLabel"));
    distance = makeLabel(card, QRect(15, 90, 150, 18), 13, QStringLiteral("distance"), QColor(0x1C, 0x5D, 0x9F));
    xianlu = new Button(QStringLiteral("路线"), card);
    xianlu->setObjectName(QStringLiteral("xianlu"));
    xianlu->setTitleFont(Font::system(13));
    xianlu->setTitleColor(Qt::white);
    xianlu->setBackgroundColor(QColor(0x64, 0xBC, 0x42));
    xianlu->setCornerRadius(3);
    xianlu->setGeometry(275, 82, 65, 28);
    // The route button's tap goes to daohangButton.
    connect(xianlu, &Button::clicked, this, &ChongdianTableViewCell::daohangButton);
}

void ChongdianTableViewCell::buildRecord()
{
    View *c = contentView();
    auto *card = new View(QRect(10, 10, 355, 138), c);
    card->setBackgroundColor(Qt::white);
    iconImage = new ImageView(card);
    iconImage->setObjectName(QStringLiteral("iconImage"));
    iconImage->setGeometry(12, 10, 22, 22);
    verifyCodeLabel = makeLabel(card, QRect(42, 10, 200, 22), 16, QStringLiteral("verifyCodeLabel"), Qt::black);
    obtainFromLabel
        = makeLabel(card, QRect(275, 12, 68, 18), 12, QStringLiteral("obtainFromLabel"), QColor(0xFF, 0x80, 0x00));
    obtainFromLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateTimeLabel = makeLabel(card, QRect(12, 40, 220, 16), 12, QStringLiteral("updateTimeLabel"));
    payMoneyLabel = makeLabel(card, QRect(12, 62, 160, 16), 12, QStringLiteral("payMoneyLabel"));
    measureModelLabel = makeLabel(card, QRect(270, 40, 73, 16), 12, QStringLiteral("measureModelLabel"));
    measureModelLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption is not kept; its text never changes.
    makeLabel(card, QRect(190, 62, 78, 16), 12, QStringLiteral("stakeAddrCaption"))->setText(QStringLiteral("充电地址:"));
    // A plain label at first; configMoneyModel puts a scrolling one in its place.
    stakeAddrLabel = makeLabel(card, QRect(270, 62, 73, 15), 9, QStringLiteral("stakeAddrLabel"));
    // The strip under the line holds the expiry, paid and refund lines, which only code records
    // show.
    bgView = new View(QRect(0, 84, 355, 54), card);
    bgView->setObjectName(QStringLiteral("bgView"));
    auto *line = new View(QRect(12, 0, 331, 1), bgView);
    line->setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
    expireTimeLabel = makeLabel(bgView, QRect(12, 8, 250, 16), 12, QStringLiteral("expireTimeLabel"));
    tradMoneyLabel = makeLabel(bgView, QRect(12, 30, 160, 16), 12, QStringLiteral("tradMoneyLabel"));
    refundMoneyLabel = makeLabel(bgView, QRect(190, 30, 150, 16), 12, QStringLiteral("refundMoneyLabel"));
    showLayoutTexts();
}

// What the layout itself shows before a record fills the row.
void ChongdianTableViewCell::showLayoutTexts()
{
    iconImage->setImageNamed(QStringLiteral("charge_btn_ic_codesign"));
    verifyCodeLabel->setText(QStringLiteral("--------"));
    obtainFromLabel->setText(QString());
    updateTimeLabel->setText(QStringLiteral("充电时间:----/--/--"));
    payMoneyLabel->setText(QStringLiteral("充电金额:--.-元"));
    measureModelLabel->setText(QString());
    expireTimeLabel->setText(QStringLiteral("过期时间:----/--/--"));
    tradMoneyLabel->setText(QStringLiteral("实付金额:"));
    refundMoneyLabel->setText(QStringLiteral("退费金额:"));
    // By now the address label may be the scrolling one, which is cleared through label instead;
    // qobject_cast yields null when it is not a QLabel.
    if (auto *text = qobject_cast<QLabel *>(stakeAddrLabel.data()))
        text->setText(QString());
    if (label)
        label->setText(QString());
    // Shown again, since a card record hides it.
    bgView->setVisible(true);
}

void ChongdianTableViewCell::configModel(const ChongdianModel &model)
{
    TqTools *tools = TqTools::shanreQueltInstance();
    stakeNameLabel->setText(model.stakeName);
    dizhiLabel->setText(QStringLiteral("充电地址:%1").arg(model.stakeAddr));
    // An empty start time gives the dashed placeholder.
    timeLabel->setText(model.orderStartTime.isEmpty() ? QStringLiteral("充电时间:----/--/--")
                                                      : QStringLiteral("充电时间:%1").arg(model.orderStartTime));
    // The distance from the user's stored position to the station, as text from TqTools.
    distance->setText(
        tools->getKilometersWithOneLat(tools->user_lat, tools->user_lon, model.latitude, model.longitude));
}

void ChongdianTableViewCell::configMoneyModel(const ChongdianMoneyModel &model)
{
    // Only type codes 1 and 4 are drawn.
    if (model.typeCode != ChongdianMoneyModel::kCardRecord && model.typeCode != ChongdianMoneyModel::kCodeRecord) {
        // A kind the tab does not draw: the row shows its layout, not the record a reused cell showed before.
        showLayoutTexts();
        return;
    }
    const bool code = model.typeCode == ChongdianMoneyModel::kCodeRecord;
    // Code records (4) get the code icon and show the lower strip; card records (1) get the card
    // icon and hide it.
    iconImage->setImageNamed(code ? QStringLiteral("charge_btn_ic_codesign") : QStringLiteral("charge_btn_ic_cardsign"));
    bgView->setVisible(code);
    verifyCodeLabel->setText(model.verifyCode);
    // "01" reads as self-bought; any other value, empty included, reads as a system gift.
    obtainFromLabel->setText(model.obtainFrom == QLatin1String("01") ? QStringLiteral("自购")
                                                                      : QStringLiteral("系统赠送"));
    updateTimeLabel->setText(model.updateTime.isEmpty() ? QStringLiteral("充电时间:----/--/--")
                                                        : QStringLiteral("充电时间:%1").arg(model.updateTime));
    payMoneyLabel->setText(model.rcvAmt.isEmpty() ? QStringLiteral("充电金额:--.-元")
                                                  : QStringLiteral("充电金额:%1元").arg(model.rcvAmt));
    // A measure model of 2 gives 直流桩, and any other value gives 交流桩.
    measureModelLabel->setText(model.measureModel == 2 ? QStringLiteral("直流桩") : QStringLiteral("交流桩"));

    // A fresh scrolling label in the address's place each time; the one before goes.
    const QRect old = stakeAddrLabel ? stakeAddrLabel->geometry() : QRect(270, 62, 73, 15);
    QWidget *parent = stakeAddrLabel ? stakeAddrLabel->parentWidget() : contentView();
    // Deleting through the QPointer's raw pointer: nothing is done when it is null, and both
    // QPointers clear once the widget is gone.
    delete stakeAddrLabel.data();
    auto *marquee = new MarqueeLabel(parent);
    marquee->setObjectName(QStringLiteral("stakeAddrLabel"));
    marquee->setGeometry(old.x(), old.y(), 73, 15);
    marquee->setFont(Font::system(9));
    marquee->setTextColor(QColor(0x66, 0x66, 0x66));
    marquee->setText(model.stakeAddr);
    stakeAddrLabel = marquee;
    // label keeps the same widget so showLayoutTexts can clear it.
    label = marquee;
    marquee->show();

    // Card records leave these lines as they were, hidden under the strip.
    if (code) {
        expireTimeLabel->setText(model.expireTime.isEmpty() ? QStringLiteral("过期时间:----/--/--")
                                                            : QStringLiteral("过期时间:%1").arg(model.expireTime));
        // An empty amount leaves just the caption; there is no dashed placeholder here.
        tradMoneyLabel->setText(QStringLiteral("实付金额:%1").arg(model.tradMoney));
        refundMoneyLabel->setText(QStringLiteral("退费金额:%1").arg(model.refundMoney));
    }
}
