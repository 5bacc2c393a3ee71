#pragma once

#include "map/PlaceSearch.h"

class QJsonValue;

// Place search through the map vendor's web service ("/v3/place/text"), on the base address and key of
// MapServiceConfig.
class DesktopPlaceSearch : public PlaceSearch {
    Q_OBJECT
public:
    explicit DesktopPlaceSearch(QObject *parent = nullptr);

    void search(const PlaceSearchRequest &request) override;

    // Reads the service's JSON reply; the error is empty on success (an empty list included).
    static QList<MapPOI> poisFromReply(const QJsonValue &reply, QString *error);
};
