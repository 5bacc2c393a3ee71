#pragma once

#include <QString>

// Taps on the my-location card: "1" nearby, "2" navigation.
class MineDetailsViewDelegate {
public:
    virtual ~MineDetailsViewDelegate();
    virtual void mineDetailsViewNearClick(const QString &state) = 0;
};
