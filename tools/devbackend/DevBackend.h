#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include "AccountExtraBackend.h"
#include "ChargingBackend.h"
#include "ImageStore.h"
#include "StationBackend.h"
#include "StationExtrasBackend.h"
#include "UserCentreBackend.h"
#include "WalletBackend.h"

// The demo backend: one answer per methodName, from JSON files in the data folder, plus the little state a demo needs.
class DevBackend {
public:
    // baseUrl: where this backend answers (payment orders name it for their notification).
    explicit DevBackend(const QString &dataDir, const QString &baseUrl = {});

    struct Answer {
        int status = 200;
        QByteArray contentType = "application/json;charset=UTF-8";
        QByteArray body;
    };

    // methodName, its decoded arguments (the jsonString object) and the other parameters.
    Answer handleMethod(const QString &methodName, const QJsonObject &args, const QMap<QString, QString> &params);
    // The map vendor's web-service paths.
    Answer handleMap(const QString &path, const QMap<QString, QString> &params);
    // A picture the app uploaded, at /images/<name>.
    Answer handleImage(const QString &name) const;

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
    ImageStore m_images;
    StationBackend m_stations;
    UserCentreBackend m_userCentre;
    AccountExtraBackend m_accountExtra { m_accounts, m_passwords, m_images };
    AccountBills m_bills;
    WalletBackend m_wallet;
    StationExtrasBackend m_extras;
    ChargingBackend m_charging;
};
