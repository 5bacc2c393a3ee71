#pragma once

#include <QByteArray>
#include <QString>

// Files that hold a person's data (photos, cached pictures): readable by the owner alone from the moment they exist.
class PrivateFile {
public:
    // Makes the folder and its parents, and gives the folder to the owner alone (0700); false when it is no folder.
    static bool makeFolder(const QString &dir);
    // Replaces the file with bytes, atomically: they go to a new owner-only (0600) file beside it, which is then
    // renamed over it. A failed write leaves the old file as it was and answers false.
    static bool write(const QString &path, const QByteArray &bytes);
    // Removes the file and the temporary files that writes to it left when they never ended (a crash): its name
    // followed by a dot and six characters, in the same folder.
    static void remove(const QString &path);
};
