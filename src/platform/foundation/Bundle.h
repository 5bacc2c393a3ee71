#pragma once

#include <QString>
#include <QStringList>

// What the application bundle tells about itself, and its resources by file name.
class Bundle {
public:
    static QString displayName();
    static QString version();
    static QString build();
    static QStringList urlSchemes();
    // ":/sounds/<name>", ":/data/<name>", ":/texts/<name>" or ":/images/<name>", whichever exists (the full file
    // name, extension included); empty when none does.
    static QString resourcePath(const QString &name);
    // The entry of texts/Localizable.json, or the key itself when it has none.
    static QString localizedString(const QString &key);
};
