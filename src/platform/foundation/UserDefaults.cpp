/*
 * Keeps the app's settings in an INI file through QSettings and reads them back under the
 * platform's conversion rules. encode wraps each non-text value in a one-entry map on the way in,
 * and decode unwraps it on the way out. object therefore returns the stored type, and string,
 * integer and boolean branch on it. standard() builds the shared store at defaultStorageFile() on
 * first use. setStorageFile either builds it at a given path or reopens the existing one there.
 */
#include "foundation/UserDefaults.h"

#include "foundation/TextValue.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
// INI reads every plain value back as text, so anything that is not a text is kept wrapped in a one-entry
// map, which QSettings serialises with its type.
const QString kWrapped = QStringLiteral("v");

QVariant encode(const QVariant &value)
{
    // Only a text goes in bare; a Boolean or number is wrapped.
    if (value.typeId() == QMetaType::QString)
        return value;
    return QVariantMap { { kWrapped, value } };
}

QVariant decode(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = stored.toMap();
        // Only a map holding exactly the key "v" is unwrapped; any other stored value comes back
        // as it is.
        if (map.size() == 1 && map.contains(kWrapped))
            return map.value(kWrapped);
    }
    return stored;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isIntegral(const QVariant &v)
{
    // Double and Float are left out so they go through numberText and truncated rather than
    // toString and toLongLong.
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

UserDefaults *g_standard = nullptr;
} // namespace

UserDefaults::UserDefaults(const QString &iniPath)
{
    open(iniPath);
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::defaultStorageFile()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Used when Qt reports no config location.
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/Ampora");
    return dir + QStringLiteral("/ampora.ini");
}

UserDefaults *UserDefaults::standard()
{
    if (!g_standard)
        g_standard = new UserDefaults(defaultStorageFile());
    return g_standard;
}

void UserDefaults::setStorageFile(const QString &iniPath)
{
    if (!g_standard) {
        g_standard = new UserDefaults(iniPath);
        return;
    }
    g_standard->open(iniPath);
}

void UserDefaults::open(const QString &iniPath)
{
    // Pending writes go to the old file before the old QSettings is destroyed by the assignment
    // below.
    if (m_settings)
        m_settings->sync();
    // The parent folder is made first so QSettings can write the file there.
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

QString UserDefaults::storageFile() const
{
    return m_settings->fileName();
}

QVariant UserDefaults::object(const QString &key) const
{
    return decode(m_settings->value(key));
}

QString UserDefaults::string(const QString &key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // "1" and "0" read back through integer and boolean as 1/true and 0/false.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isIntegral(v))
        return v.toString();
    // A Double 2.5 gives "2.5" and 3.0 gives "3".
    if (isNumber(v))
        return TextValue::numberText(v.toDouble());
    // An absent key or an unhandled type gives a null QString.
    return {};
}

qint64 UserDefaults::integer(const QString &key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::QString)
        return TextValue::integerValue(v.toString());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isIntegral(v))
        return v.toLongLong();
    // 2.9 gives 2 and -2.9 gives -2.
    if (isNumber(v))
        return TextValue::truncated(v.toDouble());
    return 0;
}

bool UserDefaults::boolean(const QString &key) const
{
    const QVariant v = object(key);
    // "YES", "true" and "5" all read as true; "no" and "0" as false.
    if (v.typeId() == QMetaType::QString)
        return TextValue::boolValue(v.toString());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isIntegral(v))
        return v.toLongLong() != 0;
    if (isNumber(v))
        return v.toDouble() != 0.0;
    return false;
}

void UserDefaults::set(const QString &key, const QVariant &value)
{
    // This mirrors object(), which returns an invalid QVariant for an absent key.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    const QVariant encoded = encode(value);
    // The same value again would still have the whole file written out.
    if (m_settings->value(key) == encoded)
        return;
    m_settings->setValue(key, encoded);
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}
