#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The user centre's demo answers: the common questions and the feedback.
class UserCentreBackend {
public:
    // The reply body for one of these methods, or nothing when the method is not one of ours.
    std::optional<QJsonObject> handleMethod(const QString &method, const QJsonObject &args);

private:
    static QJsonObject questions(const QJsonObject &args);
    static QJsonObject feedback(const QJsonObject &args);
};
