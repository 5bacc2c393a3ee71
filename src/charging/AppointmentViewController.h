#pragma once

#include "ui/ViewController.h"

// "预约": a title and a back button, nothing more yet.
class AppointmentViewController : public ViewController {
    Q_OBJECT
public:
    explicit AppointmentViewController(QWidget *parent = nullptr);

    void createUI();
    void buttonClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
