#pragma once

#include "account/TextEntryPopupView.h"

class WriteNameViewControllerDelegate;

// The nickname pop-up: at most 20 characters, prefilled with the nickname being edited.
class WriteNameView : public TextEntryPopupView {
    Q_OBJECT
public:
    static WriteNameView *getInstanceWrite();

    TextField *nameTF = nullptr;
    // Not owned (the page that opened the pop-up).
    WriteNameViewControllerDelegate *delegate = nullptr;

protected:
    void accepted(const QString &text) override;

private:
    WriteNameView();
};
