#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include "ChargingBackend.h"
#include "StationBackend.h"

// The demo backend: one answer per methodName, from JSON files in the data folder, plus the little state a demo needs.
class DevBackend {
public:
    explicit DevBackend(const QString &dataDir);

    struct Answer {
        int status = 200;
        QByteArray contentType = "application/json;charset=UTF-8";
        QByteArray body;
    };

    // methodName, its decoded arguments (the jsonString object) and the other parameters.
    Answer handleMethod(const QString &methodName, const QJsonObject &args, const QMap<QString, QString> &params);
    // The map vendor's web-service paths.
    Answer handleMap(const QString &path, const QMap<QString, QString> &params);

    static QMap<QString, QString> decodeForm(const QByteArray &encoded);

private:
    QJsonValue load(const QString &name) const;
    static Answer reply(const QString &result, const QString &message, const QJsonValue &data = QJsonArray());
    static Answer json(const QJsonValue &value);
    QJsonObject accountFor(const QString &mobile) const;

    QString m_dataDir;
    QHash<QString, QJsonObject> m_accounts; // by mobile
    QHash<QString, QString> m_passwords;    // by mobile
    int m_nextToken = 1;
    StationBackend m_stations;
    ChargingBackend m_charging;
};
