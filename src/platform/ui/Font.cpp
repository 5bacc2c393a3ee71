#include "ui/Font.h"

#include <QFontDatabase>
#include <QStringList>

QString Font::familyName()
{
    static const QString family = [] {
        for (const QString &candidate : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")}) {
            if (QFontDatabase::families().contains(candidate))
                return candidate;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont Font::system(int points)
{
    QFont f(familyName());
    f.setPixelSize(qMax(1, points));
    return f;
}

QFont Font::boldSystem(int points)
{
    QFont f = system(points);
    f.setBold(true);
    return f;
}
