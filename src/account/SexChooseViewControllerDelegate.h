#pragma once

#include <QString>

// The sex chosen in the sex pop-up or page (the tapped button's title).
class SexChooseViewControllerDelegate {
public:
    virtual ~SexChooseViewControllerDelegate();
    virtual void ButtonSelcteWithStr(const QString &str) = 0;
};
