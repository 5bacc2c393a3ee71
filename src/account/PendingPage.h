#pragma once

#include "ui/ViewController.h"

// The page a row opens until the page it names is built: empty, under the row's title.
class PendingPage : public ViewController {
    Q_OBJECT
public:
    explicit PendingPage(const QString &title, QWidget *parent = nullptr);
};
