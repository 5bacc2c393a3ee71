/*
 * Expired rows use the same five label groups as not-charged rows, and fill is given only the
 * Expired state.
 */
#include "charging/OverdueChargingTableViewCell.h"

#include "charging/ChargeCodeState.h"

OverdueChargingTableViewCell::OverdueChargingTableViewCell(const QString &reuseIdentifier)
    : ChargeCodeOrderCell(reuseIdentifier, {{"verifyCodeLabel", "isEffectLabel"}, {"payMoneyLabel", "obtainFromLabel"}, {"updateTimeLabel", "measureModelLabel"}, {"outDateLabel"}, {"stakeAddrLabel"}})
{
}

void OverdueChargingTableViewCell::configModel(const ChargeCodeOrder &model)
{
    fill(model, {ChargeCodeState::Expired});
}
