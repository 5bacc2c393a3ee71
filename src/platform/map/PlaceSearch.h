#pragma once

#include "map/MapPOI.h"
#include "map/PlaceSearchRequest.h"

#include <QList>
#include <QObject>
#include <functional>

// The map vendor's place search. Made through create() so tests can put in a double. Searches may overlap;
// each one ends with exactly one of the two signals, on the main thread.
class PlaceSearch : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<PlaceSearch *(QObject *parent)>;

    static PlaceSearch *create(QObject *parent);
    // An empty factory restores the web-service search.
    static void setFactory(Factory factory);

    ~PlaceSearch() override;

    virtual void search(const PlaceSearchRequest &request) = 0;

Q_SIGNALS:
    void searchDone(const PlaceSearchRequest &request, const QList<MapPOI> &pois);
    void searchFailed(const PlaceSearchRequest &request, const QString &error);

protected:
    explicit PlaceSearch(QObject *parent = nullptr);
};
