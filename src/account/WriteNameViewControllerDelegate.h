#pragma once

#include <QString>

// The nickname typed into the nickname pop-up or page.
class WriteNameViewControllerDelegate {
public:
    virtual ~WriteNameViewControllerDelegate();
    virtual void cellSelcteWithStr(const QString &str) = 0;
};
