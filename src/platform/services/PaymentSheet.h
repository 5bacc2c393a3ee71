#pragma once

#include "services/PaymentOrder.h"
#include "ui/ButtonOverlay.h"

class QLabel;

// The payment client's sheet over the window: what the order charges and for what, "确认付款" (index 0)
// and "取消" (index 1). Like every overlay it takes a press only once it has been in view a moment; a key pays only
// after Tab has put the keyboard on "确认付款", and Escape cancels.
class PaymentSheet : public ButtonOverlay {
    Q_OBJECT
public:
    enum Button { Confirm = 0, Cancel = 1 };

    explicit PaymentSheet(const PaymentOrder &order);

    // "¥" and the amount with two decimals; empty when the order names none.
    QString amountText() const;

protected:
    void layoutContent() override;

private:
    QLabel *m_amountLabel;
};
