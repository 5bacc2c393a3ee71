#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Two text helpers.
class RegularExpression {
public:
    // Whether the whole text matches pattern; an invalid pattern matches nothing.
    static bool isVerify(const QString &text, const QString &pattern);
    // The size text needs in font when wrapped within maxSize (lines laid out from the top left).
    static QSizeF sizeWithFont(const QString &text, const QFont &font, const QSizeF &maxSize);
};
