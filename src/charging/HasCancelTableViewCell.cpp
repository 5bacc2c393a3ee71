/*
 * Cancelled rows use four label groups with no obtain or expiry line, and fill shows the prepaid
 * amount without a placeholder.
 */
#include "charging/HasCancelTableViewCell.h"

#include "charging/ChargeCodeState.h"

HasCancelTableViewCell::HasCancelTableViewCell(const QString &reuseIdentifier)
    : ChargeCodeOrderCell(reuseIdentifier, {{"verifyCodeLabel", "isEffectLabel"}, {"payMoneyLabel", "measureModelLabel"}, {"updateTimeLabel"}, {"stakeAddrLabel"}})
{
}

void HasCancelTableViewCell::configModel(const ChargeCodeOrder &model)
{
    fill(model, {ChargeCodeState::Cancelled, Lines::Amount::PrepaidNoPlaceholder});
}
