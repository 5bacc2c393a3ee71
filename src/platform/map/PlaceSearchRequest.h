#pragma once

#include <QString>

// A place search as the map vendor's search client takes it. Search type 2 is the keyword search.
struct PlaceSearchRequest {
    int searchType = 2;
    QString keywords;
    // Empty: no city restriction.
    QString city;
    // Asks for the extended details of each place.
    bool requireExtension = false;
    int offset = 20;
    int page = 1;
};
