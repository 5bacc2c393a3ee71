#pragma once

#include "ui/ViewController.h"

// "推荐分享": a title and a back button.
class ShareViewController : public ViewController {
    Q_OBJECT
public:
    explicit ShareViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
