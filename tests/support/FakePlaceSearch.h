#pragma once

#include "map/PlaceSearch.h"

#include <QList>
#include <QPointer>

// A place search that keeps each request until the test answers it, in any order.
class FakePlaceSearch : public PlaceSearch {
    Q_OBJECT
public:
    explicit FakePlaceSearch(QObject *parent = nullptr);

    // Makes PlaceSearch::create() hand out fakes; uninstall() goes back to the web-service search.
    static void install();
    static void uninstall();
    static QList<FakePlaceSearch *> instances();

    void search(const PlaceSearchRequest &request) override;

    QList<PlaceSearchRequest> requests() const { return m_requests; }
    int pendingCount() const { return int(m_pending.size()); }
    // Answers the waiting request at index (0 the oldest); false when there is none.
    bool answer(int index, const QList<MapPOI> &pois);
    bool fail(int index, const QString &error);

    static MapPOI poi(const QString &name, double lat, double lon, const QString &address, const QString &city,
                      const QString &district);

private:
    QList<PlaceSearchRequest> m_requests;
    QList<PlaceSearchRequest> m_pending;
};
