#pragma once

#include "ui/ViewController.h"

// "联系客服": on loading it dials the mobile carrier's public customer-service number; nothing else is shown.
class ServiceViewController : public ViewController {
    Q_OBJECT
public:
    explicit ServiceViewController(QWidget *parent = nullptr);

    static QString carrierServicePhone();

protected:
    void viewDidLoad() override;
};
