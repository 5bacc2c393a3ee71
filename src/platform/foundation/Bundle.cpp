/*
 * Answers fixed facts about the app and looks up bundled resources. The version comes from the
 * build configuration, resource names are searched in four resource folders, and localized texts
 * are read once from a JSON table.
 */
#include "foundation/Bundle.h"

#include "foundation/Json.h"

#include <BuildConfig.h>
#include <QFile>
#include <QHash>

QString Bundle::displayName()
{
    return QStringLiteral("Ampora");
}

QString Bundle::version()
{
    return QStringLiteral(AMPORA_BUILD_VERSION);
}

QString Bundle::build()
{
    return QStringLiteral("1");
}

QStringList Bundle::urlSchemes()
{
    return { QStringLiteral("ampora") };
}

QString Bundle::resourcePath(const QString &name)
{
    // An empty name or one with a slash is refused, so a lookup cannot reach outside the four
    // folders.
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    // The folders are tried in this order, and the first one holding the name wins.
    for (const char *folder : { ":/sounds/", ":/data/", ":/texts/", ":/images/" }) {
        const QString path = QLatin1String(folder) + name;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QString Bundle::localizedString(const QString &key)
{
    // The table is built once, on the first call. A missing or unreadable file leaves it empty, so
    // every key is answered with itself.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> entries;
        QFile file(QStringLiteral(":/texts/Localizable.json"));
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        // A body that is not an object gives an empty object, and entries whose values are not
        // strings are skipped.
        const QJsonObject object = Json::object(Json::parse(file.readAll()).value_or(QJsonValue()));
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isString())
                entries.insert(it.key(), it.value().toString());
        }
        return entries;
    }();
    return table.value(key, key);
}
