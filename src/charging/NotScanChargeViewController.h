/*
 * Declares the failed-scan page; twoButton is null until viewDidLoad creates it.
 */
#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class Button;

// The page a refused scan leads to.
class NotScanChargeViewController : public ViewController {
    Q_OBJECT
public:
    explicit NotScanChargeViewController(QWidget *parent = nullptr);

    void createUI();
    void leftClick();
    void click();

    QPointer<Button> twoButton;

protected:
    void viewDidLoad() override;
};
