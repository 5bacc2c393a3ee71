#pragma once

#include "map/Geocoder.h"

#include <QList>
#include <QPointer>

// A geocoder that keeps each request until the test answers it.
class FakeGeocoder : public Geocoder {
    Q_OBJECT
public:
    explicit FakeGeocoder(QObject *parent = nullptr);

    // Makes Geocoder::create() hand out fakes; uninstall() goes back to the web-service geocoder.
    static void install();
    static void uninstall();
    static QList<FakeGeocoder *> instances();
    // Every coordinate asked of any fake since install(), in order.
    static QList<Coordinate> allRequests();

    void reverseGeocodeLocation(const Coordinate &coordinate, const QObject *context, Completion completion) override;

    QList<Coordinate> requests() const { return m_requests; }
    int pendingCount() const { return int(m_pending.size()); }
    // Answers the oldest waiting request; false when none waits. Nothing runs when its context is gone.
    bool answer(const QList<Placemark> &placemarks, const QString &error = {});

    static Placemark placemark(
        const QString &name, const QString &state, const QString &city, const QString &subLocality);

private:
    struct Pending {
        QPointer<const QObject> context;
        bool bound;
        Completion completion;
    };
    QList<Coordinate> m_requests;
    QList<Pending> m_pending;
};
