/*
 * Records each reverse-geocode request on the instance and in a process-wide registry, and queues
 * its completion until a test calls answer. install resets the registry and makes Geocoder's
 * factory create fakes. Each fake is listed through a QPointer, so deleted ones drop out of
 * instances(). Answers go to requests in the order they came.
 */
#include "support/FakeGeocoder.h"

namespace {
struct Registry {
    QList<QPointer<FakeGeocoder>> made;
    QList<Coordinate> requests;
};
Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

FakeGeocoder::FakeGeocoder(QObject *parent)
    : Geocoder(parent)
{
}

void FakeGeocoder::install()
{
    // Cleared first, so requests from an earlier test do not show in allRequests.
    registry() = Registry {};
    Geocoder::setFactory([](QObject *parent) {
        auto *fake = new FakeGeocoder(parent);
        registry().made.append(fake);
        return fake;
    });
}

void FakeGeocoder::uninstall()
{
    Geocoder::setFactory({});
    registry() = Registry {};
}

QList<FakeGeocoder *> FakeGeocoder::instances()
{
    QList<FakeGeocoder *> out;
    for (const auto &fake : std::as_const(registry().made))
        if (fake)
            out << fake;
    return out;
}

QList<Coordinate> FakeGeocoder::allRequests()
{
    return registry().requests;
}

void FakeGeocoder::reverseGeocodeLocation(const Coordinate &coordinate, const QObject *context, Completion completion)
{
    m_requests.append(coordinate);
    registry().requests.append(coordinate);
    // bound records whether a context was given, so a request without one still completes while
    // one whose context was deleted does not.
    m_pending.append(Pending { context, context != nullptr, std::move(completion) });
}

bool FakeGeocoder::answer(const QList<Placemark> &placemarks, const QString &error)
{
    if (m_pending.isEmpty())
        return false;
    const Pending p = m_pending.takeFirst();
    // An error discards any placemarks, so the completion gets an empty list along with the error.
    if (p.completion && (!p.bound || p.context))
        p.completion(error.isEmpty() ? placemarks : QList<Placemark> {}, error);
    return true;
}

Placemark FakeGeocoder::placemark(
    const QString &name, const QString &state, const QString &city, const QString &subLocality)
{
    Placemark p;
    p.name = name;
    p.addressDictionary = { { QStringLiteral("Name"), name }, { QStringLiteral("State"), state },
        { QStringLiteral("City"), city }, { QStringLiteral("SubLocality"), subLocality } };
    return p;
}
