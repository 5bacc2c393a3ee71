#pragma once

#include "account/TextEntryPopupView.h"

class CityChooseViewDelegate;

// The address pop-up: at most 50 characters, prefilled with the address being edited.
class CityChooseView : public TextEntryPopupView {
    Q_OBJECT
public:
    static CityChooseView *getInstanceAddr();

    TextField *addTF = nullptr;
    // Not owned (the page that opened the pop-up).
    CityChooseViewDelegate *delegate = nullptr;

protected:
    void accepted(const QString &text) override;

private:
    CityChooseView();
};
