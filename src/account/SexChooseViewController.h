#pragma once

#include "ui/ViewController.h"

class Button;
class SexChooseViewControllerDelegate;

// "性别选择" as a page of its own: a tap on "男" or "女" reports the title and goes back.
class SexChooseViewController : public ViewController {
    Q_OBJECT
public:
    explicit SexChooseViewController(QWidget *parent = nullptr);

    Button *manButton = nullptr;
    Button *girlButton = nullptr;
    // Not owned.
    SexChooseViewControllerDelegate *delegate = nullptr;

protected:
    void viewDidLoad() override;

private:
    void chosen(Button *button);
};
