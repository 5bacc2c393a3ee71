/*
 * Configures a charge-code cell for the all-states list on the four-row layout of
 * ChargeCodeOrderCell. A grey band with a fixed message is laid over the expiry row and shown
 * instead of the expiry only for a used code. heightFor and configModel use the same state range,
 * so a state outside it gets the tall height and its labels are left as they are.
 */
#include "charging/AllProgramTableViewCell.h"

#include "charging/ChargeCodeState.h"
#include "charging/ChargingPage.h"
#include "ui/View.h"

#include <QLabel>

AllProgramTableViewCell::AllProgramTableViewCell(const QString &reuseIdentifier)
    : ChargeCodeOrderCell(reuseIdentifier,
                          {{"verifyCodeLabel", "isEffectLabel"}, {"payMoneyLabel", "obtainFromLabel"},
                           {"updateTimeLabel"}, {"outDateLabel"}})
{
    outDateLabel->setObjectName(QStringLiteral("OutDateLabel"));
    const QRect row = outDateLabel->geometry();
    // The band takes the expiry row's y and height, so it covers exactly that row; its width is
    // then set to 375.
    bgView = new View(QRect(0, row.y(), width(), row.height()), contentView());
    bgView->setObjectName(QStringLiteral("bgView"));
    bgView->setGeometry(0, row.y(), 375, row.height());
    bgView->setBackgroundColor(QColor(0xF5, 0xF5, 0xF5));
    ChargingPage::label(bgView, QRect(15, 0, 345, row.height()), 12, QStringLiteral("该充电码已用于充电"),
                        QColor(0x99, 0x99, 0x99));
    // Hidden until configModel sees a used code.
    bgView->hide();
}

int AllProgramTableViewCell::heightFor(const ChargeCodeOrder &model)
{
    const qint64 state = model.state();
    // States from NotCharged through Expired give the short height; any other gives the tall one.
    return state >= ChargeCodeState::NotCharged && state <= ChargeCodeState::Expired ? kShortHeight : kTallHeight;
}

void AllProgramTableViewCell::configModel(const ChargeCodeOrder &model)
{
    const qint64 state = model.state();
    // States outside the short-height range leave every label as it is.
    if (state < ChargeCodeState::NotCharged || state > ChargeCodeState::Expired)
        return;
    verifyCodeLabel->setText(model.verifyCode);
    payMoneyLabel->setText(prepaid(model));
    updateTimeLabel->setText(QStringLiteral("购买时间:%1").arg(model.updateTime));
    obtainFromLabel->setText(source(model));
    // The state line shows only when isEffect is exactly the state's code; otherwise the label is
    // cleared.
    isEffectLabel->setText(ChargeCodeState::isExactly(model.isEffect, state) ? ChargeCodeState::stateLine(state)
                                                                             : QString());
    const bool used = state == ChargeCodeState::Charged;
    // Green for not charged, grey for charged, red for any other state in range.
    setColor(isEffectLabel, state == ChargeCodeState::NotCharged ? QColor(0x4B, 0xA7, 0x35)
                                : used                             ? QColor(0x66, 0x66, 0x66)
                                                                   : QColor(Qt::red));
    // A used code swaps the expiry row for the band; every other code shows its expiry in red.
    outDateLabel->setVisible(!used);
    bgView->setVisible(used);
    if (!used) {
        outDateLabel->setText(expiry(model));
        setColor(outDateLabel, Qt::red);
    }
}
