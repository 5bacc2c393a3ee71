#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The app's small persistent store (QSettings, INI), read with the phone platform's value rules.
// Values keep their type across a restart: a text stays a text, a Boolean a Boolean, a number a number.
class UserDefaults {
public:
    static UserDefaults *standard();
    // Points the store at another INI file (tests use a temporary folder). Pending writes go to the old file first.
    static void setStorageFile(const QString &iniPath);
    static QString defaultStorageFile();

    QString storageFile() const;

    // The stored value, or an invalid QVariant when absent.
    QVariant object(const QString &key) const;
    // A text as stored, a number or Boolean as its text; a null QString otherwise.
    QString string(const QString &key) const;
    // A text's integer value, a number truncated, a Boolean 1 or 0; 0 when absent.
    qint64 integer(const QString &key) const;
    // A Boolean as stored; a text "yes"/"true" (any case) or with a non-zero integer value; a non-zero number.
    bool boolean(const QString &key) const;

    // An invalid value removes the key.
    void set(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool contains(const QString &key) const;
    void synchronize();

    ~UserDefaults();

private:
    explicit UserDefaults(const QString &iniPath);
    void open(const QString &iniPath);

    std::unique_ptr<QSettings> m_settings;
};
