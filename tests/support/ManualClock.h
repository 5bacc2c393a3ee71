#pragma once

#include "foundation/Scheduler.h"

#include <QPointer>
#include <map>

// A scheduler whose time moves only when a test advances it. Due callbacks run in time order.
class ManualClock : public Scheduler {
    Q_OBJECT
public:
    using Scheduler::Scheduler;
    ~ManualClock() override;

    TimerId after(int ms, const QObject *context, Callback fn) override;
    TimerId every(int ms, const QObject *context, Callback fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    qint64 now() const override { return m_now; }

    // Moves time forward by ms, running every callback that falls due on the way.
    void advance(qint64 ms);
    // Number of live entries.
    int pending() const;

private:
    struct Entry {
        qint64 due;
        int interval;
        bool repeat;
        bool hasContext;
        QPointer<const QObject> context;
        Callback fn;
    };
    TimerId add(int ms, bool repeat, const QObject *context, Callback fn);

    std::map<TimerId, Entry> m_entries;
    TimerId m_next = 1;
    qint64 m_now = 0;
};
