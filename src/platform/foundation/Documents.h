#pragma once

#include <QString>

// The folder for the files the app writes (the application data location's "Documents").
class Documents {
public:
    // Made on demand, open to the owner alone.
    static QString path();
    static QString filePath(const QString &name);
    // Tests put the folder under a temporary directory; an empty text goes back to the standard place.
    static void setRootForTesting(const QString &dir);
};
