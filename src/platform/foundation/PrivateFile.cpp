#include "foundation/PrivateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}

bool PrivateFile::makeFolder(const QString &dir)
{
    const QFileInfo info(dir);
    // Made owner-only at once; one made earlier, more open, is closed now.
    if (!info.exists() && QDir().mkpath(info.absolutePath()))
        QDir().mkdir(dir, kOwnerOnlyFolder);
    return QFileInfo(dir).isDir() && QFile::setPermissions(dir, kOwnerOnlyFolder);
}

bool PrivateFile::write(const QString &path, const QByteArray &bytes)
{
    // A temporary file is created 0600; it disappears unless the rename took it.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return false;
    // rename() replaces the old file in one step, or fails and leaves it.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

void PrivateFile::remove(const QString &path)
{
    const QFileInfo info(path);
    // What write's temporary file is named: QTemporaryFile puts six characters in place of the XXXXXX.
    const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(info.fileName()) + QStringLiteral("\\..{6}")),
        QRegularExpression::DotMatchesEverythingOption);
    const QDir folder = info.dir();
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
    QFile::remove(path);
}
