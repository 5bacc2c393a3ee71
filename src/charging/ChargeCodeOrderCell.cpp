/*
 * Builds the shared layout of every charge-code cell from named rows of labels and fills those
 * labels from an order. The constructor makes one label per name, row by row, and setOutlet binds
 * it to the member of the same name; a name without a member still gets a label but no outlet.
 * fill then writes the order's texts into the bound labels, checking the optional ones for null
 * first. A subclass chooses both layout and content through the rows and Lines it passes.
 */
#include "charging/ChargeCodeOrderCell.h"

#include "charging/ChargeCodeState.h"
#include "charging/ChargingPage.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QLabel>

namespace {
// Rows start 6 down and are 18 high each; a two-label row gives the left label 215 from x 15 and
// starts the right one at 235.
constexpr int kTop = 6;
constexpr int kRow = 18;
constexpr int kLeftWidth = 215;
constexpr int kRightX = 235;
} // namespace

ChargeCodeOrderCell::ChargeCodeOrderCell(const QString &reuseIdentifier, const Rows &rows)
    : TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    View *c = contentView();
    c->setBackgroundColor(Qt::white);
    const int W = Window::kWidth;
    int y = kTop;
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QString &name = row.at(i);
            const bool code = name == QLatin1String("verifyCodeLabel");
            // A single label fills the row less 15 on each side. With two labels, the right one
            // runs from 235 to 15 short of the edge, so a width of 375 gives it 125.
            const QRect frame = row.size() == 1 ? QRect(15, y, W - 30, kRow)
                : i == 0                        ? QRect(15, y, kLeftWidth, kRow)
                                                : QRect(kRightX, y, W - 15 - kRightX, kRow);
            // The verify code is set larger, at 15 and black; every other label is 12 and grey.
            QLabel *label = ChargingPage::label(c, frame, code ? 15 : 12, QString(),
                                                code ? Qt::black : QColor(0x66, 0x66, 0x66), name);
            // A second label in a row is right-aligned.
            if (i == 1)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setOutlet(name, label);
        }
        // y moves down once per row, not once per label.
        y += kRow;
    }
}

void ChargeCodeOrderCell::setOutlet(const QString &name, QLabel *label)
{
    // Name-to-member table: a matching name sets that QPointer member, and a name with no entry
    // sets none.
    static const std::pair<const char *, QPointer<QLabel> ChargeCodeOrderCell::*> outlets[] = {
        {"verifyCodeLabel", &ChargeCodeOrderCell::verifyCodeLabel},
        {"payMoneyLabel", &ChargeCodeOrderCell::payMoneyLabel},
        {"updateTimeLabel", &ChargeCodeOrderCell::updateTimeLabel},
        {"isEffectLabel", &ChargeCodeOrderCell::isEffectLabel},
        {"outDateLabel", &ChargeCodeOrderCell::outDateLabel},
        {"rcvTimeLabel", &ChargeCodeOrderCell::rcvTimeLabel},
        {"measureModelLabel", &ChargeCodeOrderCell::measureModelLabel},
        {"stakeAddrLabel", &ChargeCodeOrderCell::stakeAddrLabel},
        {"tradMoneyLabel", &ChargeCodeOrderCell::tradMoneyLabel},
        {"refundMoneyLabel", &ChargeCodeOrderCell::refundMoneyLabel},
        {"obtainFromLabel", &ChargeCodeOrderCell::obtainFromLabel},
    };
    for (const auto &[key, member] : outlets) {
        if (name == QLatin1String(key))
            this->*member = label;
    }
}

QString ChargeCodeOrderCell::prepaid(const ChargeCodeOrder &model)
{
    // An empty rcvAmt shows a placeholder instead of an empty amount.
    return model.rcvAmt.isEmpty() ? QStringLiteral("预付金额:--.-元") : QStringLiteral("预付金额:%1元").arg(model.rcvAmt);
}

QString ChargeCodeOrderCell::expiry(const ChargeCodeOrder &model)
{
    return model.expireTime.isEmpty() ? QStringLiteral("过期时间:----/--/--")
                                      : QStringLiteral("过期时间:%1").arg(model.expireTime);
}

QString ChargeCodeOrderCell::source(const ChargeCodeOrder &model)
{
    // Only "01" reads as bought by the user; any other value, empty included, reads as a system
    // gift.
    return model.obtainFrom == QLatin1String("01") ? QStringLiteral("充电码来源:自购")
                                                   : QStringLiteral("充电码来源:系统赠送");
}

void ChargeCodeOrderCell::setColor(QLabel *label, const QColor &color)
{
    ChargingPage::setTextColor(label, color);
}

void ChargeCodeOrderCell::fill(const ChargeCodeOrder &model, const Lines &lines)
{
    // The verify code, amount, update time, state, measure model and address labels are used
    // without a null check, so the rows passed in must create them.
    verifyCodeLabel->setText(model.verifyCode);
    // Prepaid shows a placeholder when rcvAmt is empty, PrepaidNoPlaceholder writes rcvAmt as it
    // is, and Order shows payMoney instead.
    switch (lines.amount) {
    case Lines::Amount::Prepaid:
        payMoneyLabel->setText(prepaid(model));
        break;
    case Lines::Amount::PrepaidNoPlaceholder:
        payMoneyLabel->setText(QStringLiteral("预付金额:%1元").arg(model.rcvAmt));
        break;
    case Lines::Amount::Order:
        payMoneyLabel->setText(QStringLiteral("%1元").arg(model.payMoney));
        break;
    }
    // updateFormat carries the %1 that takes the update time.
    updateTimeLabel->setText(lines.updateFormat.arg(model.updateTime));
    // Only the exact two-digit code names the state; a reused cell keeps nothing of the row before.
    isEffectLabel->setText(ChargeCodeState::isExactly(model.isEffect, lines.state) ? ChargeCodeState::stateLine(lines.state)
                                                                                 : QString());
    if (outDateLabel) {
        outDateLabel->setText(expiry(model));
        // Without redExpiry the label's colour is left as it was.
        if (lines.redExpiry)
            setColor(outDateLabel, Qt::red);
    }
    // The optional rows from here on are filled only when the layout created their labels.
    if (rcvTimeLabel)
        rcvTimeLabel->setText(QStringLiteral("充电时间:%1").arg(model.rcvTime));
    measureModelLabel->setText(model.measureModel);
    stakeAddrLabel->setText(model.stakeAddr);
    if (tradMoneyLabel)
        tradMoneyLabel->setText(QStringLiteral("实付金额%1").arg(model.tradMoney));
    if (refundMoneyLabel)
        refundMoneyLabel->setText(QStringLiteral("退费金额%1").arg(model.refundMoney));
    if (obtainFromLabel)
        obtainFromLabel->setText(source(model));
}
