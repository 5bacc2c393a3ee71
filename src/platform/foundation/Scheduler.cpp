/*
 * Scheduler::instance hands out the scheduler installed with setInstance when there is one,
 * otherwise a RealScheduler built on first use that lives for the rest of the process.
 * RealScheduler gives each entry its own QTimer child, recorded in m_timers under an id that only
 * grows. Both after and every go through start. cancel stops the timer, schedules its deletion and
 * forgets the id. A single-shot entry forgets itself before its callback runs.
 */
#include "foundation/Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
Scheduler *g_installed = nullptr;
}

Scheduler *Scheduler::instance()
{
    if (g_installed)
        return g_installed;
    // Built once and never deleted; setInstance only shadows it, so passing nullptr later brings
    // this same object back.
    static RealScheduler *real = new RealScheduler;
    return real;
}

void Scheduler::setInstance(Scheduler *scheduler)
{
    g_installed = scheduler;
}

Scheduler::TimerId RealScheduler::after(int ms, const QObject *context, Callback fn)
{
    return start(ms, false, context, std::move(fn));
}

Scheduler::TimerId RealScheduler::every(int ms, const QObject *context, Callback fn)
{
    return start(ms, true, context, std::move(fn));
}

Scheduler::TimerId RealScheduler::start(int ms, bool repeat, const QObject *context, Callback fn)
{
    // Ids start at 1 and are never reused, so cancel with a stale id finds nothing and returns.
    const TimerId id = m_next++;
    auto *timer = new QTimer(this);
    timer->setSingleShot(!repeat);
    timer->setInterval(qMax(0, ms));
    timer->setTimerType(Qt::PreciseTimer);
    QPointer<const QObject> guard(context);
    // hasContext tells "no context given" apart from "context destroyed", since guard is null in
    // both cases.
    const bool hasContext = context != nullptr;
    connect(timer, &QTimer::timeout, this, [this, id, timer, repeat, guard, hasContext, fn = std::move(fn)]() {
        // A timeout that arrives once the context is gone cancels the entry instead of running fn.
        if (hasContext && !guard) {
            cancel(id);
            return;
        }
        // Forgetting the entry before fn runs means fn may start new timers, and cancel on this id
        // does nothing; deleteLater because the timer is still emitting.
        if (!repeat) {
            m_timers.erase(id);
            timer->deleteLater();
        }
        fn();
    });
    if (context)
        connect(context, &QObject::destroyed, timer, [this, id]() { cancel(id); });
    m_timers[id] = timer;
    timer->start();
    return id;
}

void RealScheduler::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // The QPointer is null if the timer was already deleted some other way.
    if (it->second) {
        it->second->stop();
        it->second->deleteLater();
    }
    m_timers.erase(it);
}

bool RealScheduler::isActive(TimerId id) const
{
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second && it->second->isActive();
}

qint64 RealScheduler::now() const
{
    // One clock for the process, started on the first call, so now() counts from that call.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
