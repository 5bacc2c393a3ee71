#pragma once

#include "ui/ViewController.h"

namespace app {
// The app's own empty page; in a namespace so it does not hide the platform's ViewController it derives from.
class ViewController : public ::ViewController {
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
};
} // namespace app
