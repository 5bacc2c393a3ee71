#include "foundation/Documents.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString g_testRoot;
}

QString Documents::path()
{
    const QString root
        = g_testRoot.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : g_testRoot;
    const QString dir = root + QStringLiteral("/Documents");
    QDir().mkpath(dir);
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
