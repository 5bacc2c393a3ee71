#pragma once

#include "account/AccountPopupView.h"

class Button;
class SexChooseViewControllerDelegate;

// The sex pop-up: "男" or "女"; a tap reports the button's title and closes the pop-up.
class SexChooseView : public AccountPopupView {
    Q_OBJECT
public:
    static SexChooseView *getInstance();

    Button *manButton = nullptr;
    Button *girlButton = nullptr;
    // Not owned (the page that opened the pop-up).
    SexChooseViewControllerDelegate *delegate = nullptr;

private:
    SexChooseView();
    void chosen(Button *button);
};
