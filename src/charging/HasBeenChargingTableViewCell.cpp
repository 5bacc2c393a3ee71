/*
 * Builds the charged-code row from six label groups, adding rcvTimeLabel and the trade and refund
 * amounts, and fills it for the Charged state.
 */
#include "charging/HasBeenChargingTableViewCell.h"

#include "charging/ChargeCodeState.h"

HasBeenChargingTableViewCell::HasBeenChargingTableViewCell(const QString &reuseIdentifier)
    : ChargeCodeOrderCell(reuseIdentifier, {{"verifyCodeLabel", "isEffectLabel"}, {"payMoneyLabel", "obtainFromLabel"}, {"updateTimeLabel", "measureModelLabel"}, {"rcvTimeLabel"}, {"tradMoneyLabel", "refundMoneyLabel"}, {"stakeAddrLabel"}})
{
}

void HasBeenChargingTableViewCell::configModel(const ChargeCodeOrder &model)
{
    fill(model, {ChargeCodeState::Charged});
}
