#pragma once

#include <QJsonValue>
#include <QString>

// The favourite id list of a favourites reply's "data": the text of each element's "stationCollectionId", in order,
// each followed by "," ("12,15,"). Elements without an id add nothing; anything but an array gives "".
QString collectionIdList(const QJsonValue &data);
