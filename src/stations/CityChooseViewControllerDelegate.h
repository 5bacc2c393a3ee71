#pragma once

#include <QString>

// Told the city a person picked.
class CityChooseViewControllerDelegate {
public:
    virtual ~CityChooseViewControllerDelegate();
    virtual void cellToButtonTextWithStr(const QString &str) = 0;
};
