#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class Switch;

// "消息设置": one switch that turns push notifications on and off for the session.
class InformationSetViewController : public ViewController {
    Q_OBJECT
public:
    explicit InformationSetViewController(QWidget *parent = nullptr);

    void onOffChanged();
    QPointer<Switch> onOff;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
