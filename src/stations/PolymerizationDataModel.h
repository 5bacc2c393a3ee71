#pragma once

#include <QJsonValue>
#include <QString>

// One cluster of stations from the cluster query.
class PolymerizationDataModel {
public:
    PolymerizationDataModel() = default;
    static PolymerizationDataModel initPolymerizationDataWithDictionary(const QJsonValue &value);

    QString itemCount, latitude, longitude;
};
