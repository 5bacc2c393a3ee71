/*
 * Stands in for place search: install() routes PlaceSearch creation to fakes kept in a list of
 * guarded pointers. Each request goes both into the full history and into a pending list. answer()
 * or fail() removes one pending request by index and emits the matching signal.
 */
#include "support/FakePlaceSearch.h"

namespace {
QList<QPointer<FakePlaceSearch>> &made()
{
    static QList<QPointer<FakePlaceSearch>> list;
    return list;
}
} // namespace

FakePlaceSearch::FakePlaceSearch(QObject *parent)
    : PlaceSearch(parent)
{
}

void FakePlaceSearch::install()
{
    made().clear();
    // Each fake made after install() is remembered, so a test can reach one it never constructed.
    PlaceSearch::setFactory([](QObject *parent) {
        auto *fake = new FakePlaceSearch(parent);
        made().append(fake);
        return fake;
    });
}

void FakePlaceSearch::uninstall()
{
    PlaceSearch::setFactory({});
    made().clear();
}

QList<FakePlaceSearch *> FakePlaceSearch::instances()
{
    QList<FakePlaceSearch *> out;
    for (const auto &fake : std::as_const(made()))
        if (fake)
            out << fake;
    return out;
}

void FakePlaceSearch::search(const PlaceSearchRequest &request)
{
    m_requests << request;
    // The history keeps every request; only the pending copy is removed when answered.
    m_pending << request;
}

bool FakePlaceSearch::answer(int index, const QList<MapPOI> &pois)
{
    if (index < 0 || index >= m_pending.size())
        return false;
    // Removing shifts later requests down. With pending a, b, c, answer(1) emits for b and leaves
    // a, c, so c is then index 1.
    const PlaceSearchRequest request = m_pending.takeAt(index);
    Q_EMIT searchDone(request, pois);
    return true;
}

bool FakePlaceSearch::fail(int index, const QString &error)
{
    if (index < 0 || index >= m_pending.size())
        return false;
    const PlaceSearchRequest request = m_pending.takeAt(index);
    Q_EMIT searchFailed(request, error);
    return true;
}

// Builds a point from its parts for tests; every other field keeps its default.
MapPOI FakePlaceSearch::poi(const QString &name, double lat, double lon, const QString &address, const QString &city,
                            const QString &district)
{
    MapPOI p;
    p.name = name;
    p.location = Coordinate { lat, lon };
    p.address = address;
    p.city = city;
    p.district = district;
    return p;
}
