#pragma once

#include "services/PaymentOrder.h"
#include "ui/ButtonOverlay.h"

class QLabel;

// The payment client's sheet over the window: what the order charges and for what, "确认付款" (index 0)
// and "取消" (index 1).
class PaymentSheet : public ButtonOverlay {
    Q_OBJECT
public:
    enum Button { Confirm = 0, Cancel = 1 };

    explicit PaymentSheet(const PaymentOrder &order);

    // "¥" and the amount with two decimals; empty when the order names none.
    QString amountText() const;

protected:
    void layoutContent() override;
    bool takesPresses() const override { return m_settled; }
    void didAppear() override;

private:
    QLabel *m_amountLabel;
    bool m_settled = false;
};
