/*
 * Not-charged rows carry outDateLabel, and fill shows the prepaid amount, uses the 购买时间 time
 * format and ends with a true flag.
 */
#include "charging/NotChargingTableViewCell.h"

#include "charging/ChargeCodeState.h"

NotChargingTableViewCell::NotChargingTableViewCell(const QString &reuseIdentifier)
    : ChargeCodeOrderCell(reuseIdentifier, {{"verifyCodeLabel", "isEffectLabel"}, {"payMoneyLabel", "obtainFromLabel"}, {"updateTimeLabel", "measureModelLabel"}, {"outDateLabel"}, {"stakeAddrLabel"}})
{
}

void NotChargingTableViewCell::configModel(const ChargeCodeOrder &model)
{
    fill(model, {ChargeCodeState::NotCharged, Lines::Amount::Prepaid, QStringLiteral("购买时间:%1"), true});
}
