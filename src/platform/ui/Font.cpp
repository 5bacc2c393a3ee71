#include "ui/Font.h"

#include <QStringList>

QFont Font::system(int points)
{
    QFont f;
    // The first of these that the machine has, else the default family; listing them spares a look through every
    // installed family at start-up.
    f.setFamilies({ QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC") });
    f.setPixelSize(qMax(1, points));
    return f;
}

QFont Font::boldSystem(int points)
{
    QFont f = system(points);
    f.setBold(true);
    return f;
}
