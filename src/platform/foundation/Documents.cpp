#include "foundation/Documents.h"

#include "foundation/PrivateFile.h"

#include <QStandardPaths>

namespace {
QString g_testRoot;
}

QString Documents::path()
{
    const QString root
        = g_testRoot.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : g_testRoot;
    const QString dir = root + QStringLiteral("/Documents");
    // What the app keeps here (identity-card photo, head image) is the user's own: nobody else may list or read it.
    PrivateFile::makeFolder(dir);
    return dir;
}

QString Documents::filePath(const QString &name)
{
    return path() + u'/' + name;
}

void Documents::setRootForTesting(const QString &dir)
{
    g_testRoot = dir;
}
