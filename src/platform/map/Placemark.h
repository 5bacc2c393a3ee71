#pragma once

#include "map/Coordinate.h"

#include <QString>
#include <QVariantMap>

// One answer of reverse geocoding: the full address as its name and the parts in an address dictionary
// keyed the phone platform's way ("Name", "State", "City", "SubLocality", "Thoroughfare", "Street", ...).
struct Placemark {
    QString name;
    QVariantMap addressDictionary;
    Coordinate location;

    QString administrativeArea() const { return addressDictionary.value(QStringLiteral("State")).toString(); }
    QString locality() const { return addressDictionary.value(QStringLiteral("City")).toString(); }
    QString subLocality() const { return addressDictionary.value(QStringLiteral("SubLocality")).toString(); }
    QString thoroughfare() const { return addressDictionary.value(QStringLiteral("Thoroughfare")).toString(); }
};
