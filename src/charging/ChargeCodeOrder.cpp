/*
 * Turns one reply object into a ChargeCodeOrder, reading each listed key as text into the field of
 * the same name.
 */
#include "charging/ChargeCodeOrder.h"

#include "charging/ChargeCodeState.h"
#include "foundation/Json.h"

ChargeCodeOrder ChargeCodeOrder::fromJson(const QJsonObject &o)
{
    auto text = [&o](const char *key) { return Json::text(o.value(QLatin1String(key))); };
    ChargeCodeOrder m;
    m.isEffect = text("isEffect");
    m.orderNo = text("orderNo");
    m.payMoney = text("payMoney");
    m.rcvTime = text("rcvTime");
    m.updateTime = text("updateTime");
    m.verifyCode = text("verifyCode");
    m.virLogicNo = text("virLogicNo");
    m.expireTime = text("expireTime");
    m.stakeAddr = text("stakeAddr");
    m.tradMoney = text("tradMoney");
    m.refundMoney = text("refundMoney");
    m.rcvAmt = text("rcvAmt");
    m.measureModel = text("measureModel");
    m.tradTime = text("tradTime");
    m.obtainFrom = text("obtainFrom");
    // Held as a 32-bit signed integer whatever the reply sends.
    m.refundFalg = qint32(Json::integer(o.value(QLatin1String("refundFalg"))));
    // The state comes from isEffect alone, read once here, so later changes to isEffect do not
    // change state().
    m.m_state = ChargeCodeState::of(m.isEffect);
    return m;
}
