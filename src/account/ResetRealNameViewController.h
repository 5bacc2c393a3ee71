#pragma once

#include "ui/ViewController.h"

// "重置实名制设置": a page with only its title and a back button.
class ResetRealNameViewController : public ViewController {
    Q_OBJECT
public:
    explicit ResetRealNameViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
