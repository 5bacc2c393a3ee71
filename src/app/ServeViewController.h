#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class QLabel;

// The page behind the service tab.
class ServeViewController : public ViewController {
    Q_OBJECT
public:
    using ViewController::ViewController;

    QPointer<QLabel> showLabel;

protected:
    void viewDidLoad() override;
};
