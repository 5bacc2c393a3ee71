/*
 * A view controller that stores one charge code string through setChargeNB and chargeNB; its label
 * and back button are guarded pointers that turn null once those widgets are destroyed.
 */
#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class Button;
class QLabel;

// The charge code a purchase bought.
class PayResultViewController : public ViewController {
    Q_OBJECT
public:
    explicit PayResultViewController(QWidget *parent = nullptr);

    void setChargeNB(const QString &chargeNB) { m_chargeNB = chargeNB; }
    QString chargeNB() const { return m_chargeNB; }
    void leftClick();
    void back();
    void rightClick();

    QPointer<QLabel> chargeNumberLabel;
    QPointer<Button> backButton;

protected:
    void viewDidLoad() override;

private:
    QString m_chargeNB;
};
