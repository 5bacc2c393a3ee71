/*
 * Keeps timers in a map keyed by increasing ids and runs them only inside advance(). advance()
 * repeatedly picks the earliest due entry up to the target time. Callbacks see now() equal to
 * their due time, and entries whose context has died are dropped instead of run.
 */
#include "support/ManualClock.h"

ManualClock::~ManualClock()
{
    if (Scheduler::instance() == this)
        Scheduler::setInstance(nullptr);
}

Scheduler::TimerId ManualClock::after(int ms, const QObject *context, Callback fn)
{
    return add(ms, false, context, std::move(fn));
}

Scheduler::TimerId ManualClock::every(int ms, const QObject *context, Callback fn)
{
    return add(ms, true, context, std::move(fn));
}

Scheduler::TimerId ManualClock::add(int ms, bool repeat, const QObject *context, Callback fn)
{
    const TimerId id = m_next++;
    const int interval = qMax(0, ms);
    // A repeating entry gets an interval of at least 1 ms, so every(0) cannot fire forever at the
    // same time.
    m_entries[id] = Entry{m_now + interval, repeat ? qMax(1, interval) : interval, repeat, context != nullptr,
                          QPointer<const QObject>(context), std::move(fn)};
    return id;
}

void ManualClock::cancel(TimerId id)
{
    m_entries.erase(id);
}

bool ManualClock::isActive(TimerId id) const
{
    return m_entries.count(id) > 0;
}

int ManualClock::pending() const
{
    int n = 0;
    // Entries whose context is gone stay in the map until advance() reaches them, but they are not
    // counted here.
    for (const auto &[id, e] : m_entries)
        n += (!e.hasContext || e.context) ? 1 : 0;
    return n;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    for (;;) {
        // The earliest due entry; ties run in the order they were made.
        auto next = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            // Strict less-than keeps the first of equal due times, and the map iterates in id
            // order, which is creation order.
            if (it->second.due <= target && (next == m_entries.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_entries.end())
            break;
        const TimerId id = next->first;
        Entry &e = next->second;
        m_now = qMax(m_now, e.due);
        if (e.hasContext && !e.context) {
            m_entries.erase(next);
            continue;
        }
        // Copied because erase destroys the entry before the call.
        Callback fn = e.fn;
        // For example, every(100) followed by advance(250) runs at 100 and 200, leaving the entry
        // due at 300.
        if (e.repeat)
            e.due += e.interval;
        else
            m_entries.erase(next);
        fn();
        (void)id;
    }
    // Time ends at the target even when nothing fell due: after(100) then advance(250) leaves
    // now() at 250.
    m_now = target;
}
