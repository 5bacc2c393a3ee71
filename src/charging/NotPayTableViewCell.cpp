/*
 * Unpaid rows share the cancelled layout's four groups but show the order amount and use a spaced
 * 购买时间 format.
 */
#include "charging/NotPayTableViewCell.h"

#include "charging/ChargeCodeState.h"

NotPayTableViewCell::NotPayTableViewCell(const QString &reuseIdentifier)
    : ChargeCodeOrderCell(reuseIdentifier, {{"verifyCodeLabel", "isEffectLabel"}, {"payMoneyLabel", "measureModelLabel"}, {"updateTimeLabel"}, {"stakeAddrLabel"}})
{
}

void NotPayTableViewCell::configModel(const ChargeCodeOrder &model)
{
    fill(model, {ChargeCodeState::NotPaid, Lines::Amount::Order, QStringLiteral("购买时间 : %1")});
}
