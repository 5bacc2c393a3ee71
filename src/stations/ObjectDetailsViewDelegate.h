#pragma once

#include <QString>

// Taps on the station card: "1" favourite, "2" navigation, "3" the card body.
class ObjectDetailsViewDelegate {
public:
    virtual ~ObjectDetailsViewDelegate();
    virtual void didSelectStartClickState(const QString &state) = 0;
};
