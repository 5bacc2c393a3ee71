#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class QLabel;

// The page behind the mine tab's "我的汽车" row. It keeps the tab bar visible.
class MyCarViewController : public ViewController {
    Q_OBJECT
public:
    explicit MyCarViewController(QWidget *parent = nullptr);

    QPointer<QLabel> showLabel;

protected:
    void viewDidLoad() override;

private:
    void leftClick();
};
