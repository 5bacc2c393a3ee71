#pragma once

#include "ui/ViewController.h"

// "联系客服": on loading it dials the customer-service number; nothing else is shown.
class ServiceViewController : public ViewController {
    Q_OBJECT
public:
    explicit ServiceViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
