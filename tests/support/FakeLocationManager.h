#pragma once

#include "device/LocationManager.h"

#include <QList>
#include <QPointer>

// A location manager the test drives: it delivers the fixes and errors the test asks for, and only while
// updates are on, as the platform would.
class FakeLocationManager : public LocationManager {
    Q_OBJECT
public:
    explicit FakeLocationManager(QObject *parent = nullptr);

    // Makes LocationManager::create() hand out fakes; uninstall() goes back to the desktop manager.
    static void install();
    static void uninstall();
    // The fakes made since install(), oldest first (gone ones dropped).
    static QList<FakeLocationManager *> instances();
    static FakeLocationManager *last();

    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;
    bool isUpdatingLocation() const override { return m_updating; }
    int startCount() const { return m_starts; }
    int stopCount() const { return m_stops; }

    // False, and nothing delivered, while updates are off.
    bool deliverFix(const Coordinate &coordinate, double horizontalAccuracy = 5.0);
    bool deliverLocations(const QList<Location> &locations);
    bool deliverError(int code, const QString &description = {});

private:
    bool m_updating = false;
    int m_starts = 0;
    int m_stops = 0;
};
