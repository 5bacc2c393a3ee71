/*
 * Keeps one app-wide count of requests in flight and emits it on every change; the enabled flag is
 * only stored and never changes the count or the signal.
 */
#include "net/NetworkActivity.h"

NetworkActivity *NetworkActivity::instance()
{
    static NetworkActivity *activity = new NetworkActivity;
    return activity;
}

void NetworkActivity::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

void NetworkActivity::increment()
{
    ++m_count;
    Q_EMIT changed(m_count);
}

void NetworkActivity::decrement()
{
    // Extra decrements stop at zero and emit nothing, so the count never goes negative.
    if (m_count == 0)
        return;
    --m_count;
    Q_EMIT changed(m_count);
}
