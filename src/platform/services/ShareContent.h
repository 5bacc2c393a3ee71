#pragma once

#include <QString>

// What a share carries; the image is a name for Images::named(), empty for none.
struct ShareContent {
    QString text;
    QString title;
    QString url;
    QString imageName;
};
