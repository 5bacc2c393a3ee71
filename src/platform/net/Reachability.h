#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <functional>

// Whether the network can be reached, from the system's network information. Without a backend, or while the
// system does not know, the network counts as reachable.
class Reachability : public QObject {
    Q_OBJECT
public:
    enum Status { Unknown, NotReachable, ViaWWAN, ViaWiFi };
    Q_ENUM(Status)

    static Reachability *shared();

    // Called on the main thread with the new status whenever it changes, and once after startMonitoring().
    void setStatusChangeHandler(std::function<void(Status)> handler);
    void startMonitoring();
    void stopMonitoring();

    Status status() const { return m_status; }
    bool isReachable() const { return m_status != NotReachable; }

    // Replaces the observed status (test doubles, and backends that report late).
    void setStatus(Status status);

    static Status statusFor(
        QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);

Q_SIGNALS:
    void statusChanged(Reachability::Status status);

private:
    using QObject::QObject;
    void refresh();

    std::function<void(Status)> m_handler;
    Status m_status = Unknown;
    bool m_monitoring = false;
};
