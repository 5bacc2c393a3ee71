/*
 * Keeps a process-wide list of named observers with increasing ids, each optionally tied to a
 * QObject's lifetime. Posting a name calls the matching handlers synchronously. Observers whose
 * context is gone are pruned at each post and are left out of counts.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>

NotificationCenter *NotificationCenter::defaultCenter()
{
    // Allocated on first use and never deleted; every caller shares this one instance.
    static NotificationCenter *center = new NotificationCenter;
    return center;
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    std::erase_if(m_observers, [](const Observer &o) { return !o.alive(); });
    // Handlers may add or remove observers; only those registered now and still registered when reached run.
    std::vector<ObserverId> due;
    for (const Observer &o : m_observers) {
        if (o.name == name)
            due.push_back(o.id);
    }
    for (ObserverId id : due) {
        // Looked up by id again because an earlier handler may have changed the vector,
        // invalidating iterators.
        auto it = std::find_if(m_observers.begin(), m_observers.end(), [id](const Observer &o) { return o.id == id; });
        if (it == m_observers.end() || !it->alive())
            continue;
        // Copy: the handler may remove its own observer while it runs.
        const Handler handler = it->handler;
        handler(object, userInfo);
    }
}

NotificationCenter::ObserverId NotificationCenter::observe(const QString &name, const QObject *context, Handler handler)
{
    // Ids start at 1 and are never reused, so remove() with a stale id removes nothing.
    const ObserverId id = m_next++;
    m_observers.push_back(
        Observer { id, name, context != nullptr, QPointer<const QObject>(context), std::move(handler) });
    return id;
}

void NotificationCenter::remove(ObserverId id)
{
    std::erase_if(m_observers, [id](const Observer &o) { return o.id == id; });
}

int NotificationCenter::observerCount(const QString &name) const
{
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(),
        [&name](const Observer &o) { return o.alive() && (name.isEmpty() || o.name == name); }));
}
