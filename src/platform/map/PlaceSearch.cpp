/*
 * Creates place searches through one process-wide factory that tests can replace, falling back to
 * the desktop search when no factory is set.
 */
#include "map/PlaceSearch.h"

#include "map/DesktopPlaceSearch.h"

namespace {
PlaceSearch::Factory &installedFactory()
{
    // Function-local static, so the factory exists at its first use from either create() or
    // setFactory().
    static PlaceSearch::Factory factory;
    return factory;
}
} // namespace

PlaceSearch *PlaceSearch::create(QObject *parent)
{
    // An empty std::function tests false, so an unset or cleared factory falls through.
    if (const Factory &factory = installedFactory())
        return factory(parent);
    return new DesktopPlaceSearch(parent);
}

void PlaceSearch::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

PlaceSearch::PlaceSearch(QObject *parent)
    : QObject(parent)
{
}

PlaceSearch::~PlaceSearch() = default;
