#pragma once

#include <QString>

// The address typed into the address pop-up.
class CityChooseViewDelegate {
public:
    virtual ~CityChooseViewDelegate();
    virtual void addrSelcteWithStr(const QString &str) = 0;
};
