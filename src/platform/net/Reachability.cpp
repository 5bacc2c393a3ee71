/*
 * Keeps one shared reachability status, mapped from the system's network information, and reports
 * changes both by signal and to one handler. startMonitoring waits for the first frame, loads the
 * backend if needed, subscribes to its two change signals and queues the first handler report.
 * Later changes go through refresh and setStatus. stopMonitoring clears the flag that deferred
 * work and handler calls check, and disconnects from the backend.
 */
#include "net/Reachability.h"

#include "ui/FirstFrame.h"

#include <QCoreApplication>
#include <QPointer>

Reachability *Reachability::shared()
{
    // A QPointer, so once the application deletes its child, the next call makes a new one instead
    // of returning a dangling pointer.
    static QPointer<Reachability> reachability;
    if (!reachability)
        reachability = new Reachability(QCoreApplication::instance());
    return reachability;
}

void Reachability::setStatusChangeHandler(std::function<void(Status)> handler)
{
    m_handler = std::move(handler);
}

Reachability::Status Reachability::statusFor(
    QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        return Unknown;
    case QNetworkInformation::Reachability::Disconnected:
        return NotReachable;
    default:
        break;
    }
    // Any reachability other than Unknown or Disconnected counts as reachable: Cellular gives
    // ViaWWAN, and every other medium, unknown included, gives ViaWiFi.
    return medium == QNetworkInformation::TransportMedium::Cellular ? ViaWWAN : ViaWiFi;
}

void Reachability::startMonitoring()
{
    if (m_monitoring)
        return;
    m_monitoring = true;
    // The network-information back end (and the system bus behind it) is loaded once the first frame is out.
    FirstFrame::after(this, [this]() {
        // A stop before the first frame leaves nothing to do here.
        if (!m_monitoring)
            return;
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadDefaultBackend();
        if (QNetworkInformation *info = QNetworkInformation::instance()) {
            connect(info, &QNetworkInformation::reachabilityChanged, this, &Reachability::refresh,
                Qt::UniqueConnection);
            connect(info, &QNetworkInformation::transportMediumChanged, this, &Reachability::refresh,
                Qt::UniqueConnection);
            const Status current = statusFor(info->reachability(), info->transportMedium());
            // Only the signal fires here; the handler gets this status from the queued report
            // below, so it is not called twice.
            if (current != m_status) {
                m_status = current;
                Q_EMIT statusChanged(m_status);
            }
        }
        // The first report comes after the caller has finished setting up, as the platform does it.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                if (m_monitoring && m_handler)
                    m_handler(m_status);
            },
            Qt::QueuedConnection);
    });
}

void Reachability::stopMonitoring()
{
    m_monitoring = false;
    if (QNetworkInformation *info = QNetworkInformation::instance())
        info->disconnect(this);
}

void Reachability::refresh()
{
    if (QNetworkInformation *info = QNetworkInformation::instance())
        setStatus(statusFor(info->reachability(), info->transportMedium()));
}

void Reachability::setStatus(Status status)
{
    // A repeated status is dropped, so neither the signal nor the handler fires for it.
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
    if (m_monitoring && m_handler)
        m_handler(status);
}
