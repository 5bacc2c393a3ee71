#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

class ImageStore;

// Password reset and change, the mobile-number change and real-name verification, on the demo accounts.
// Adds a second demo account that has never submitted real-name verification and has no personal information,
// and a third one whose real name is verified and who has no pay password yet.
class AccountExtraBackend {
public:
    AccountExtraBackend(QHash<QString, QJsonObject> &accounts, QHash<QString, QString> &passwords, ImageStore &images);

    // The reply body for one of these methods, or nothing when the method is not one of ours.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args);

private:
    QJsonObject realNameRecord(const QString &mobile) const;

    QHash<QString, QJsonObject> &m_accounts;
    QHash<QString, QString> &m_passwords;
    ImageStore &m_images;
    QHash<QString, QJsonObject> m_realName; // submitted records by mobile
};
