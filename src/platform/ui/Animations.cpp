/*
 * Runs eased, time-based animations on the Scheduler, or jumps straight to the end when the shared
 * instant flag is set or the duration is not positive.
 */
#include "ui/Animations.h"

#include <memory>

namespace {
bool g_instant = false;
}

void Animations::setInstant(bool instant)
{
    g_instant = instant;
}

bool Animations::isInstant()
{
    return g_instant;
}

Scheduler::TimerId Animations::animate(const QObject *context, int ms, Step step, Done done, QEasingCurve curve)
{
    // On this path step sees 1.0 and done runs before the call returns, and 0 comes back as the
    // id.
    if (g_instant || ms <= 0) {
        if (step)
            step(1.0);
        if (done)
            done();
        return 0;
    }
    Scheduler *scheduler = Scheduler::instance();
    const qint64 start = scheduler->now();
    // The id is held in a shared pointer because the timer's callback must cancel its own timer,
    // whose id is known only after every() returns.
    auto id = std::make_shared<Scheduler::TimerId>(0);
    *id = scheduler->every(kFrameMs, context, [scheduler, start, ms, step, done, curve, id]() {
        // Progress comes from elapsed time, clamped to 1. For example, 150 ms into a 300 ms
        // animation gives t = 0.5.
        const qreal t = qMin<qreal>(1.0, qreal(scheduler->now() - start) / ms);
        if (step)
            step(curve.valueForProgress(t));
        // The last frame calls step with full progress, cancels the timer and then calls done.
        if (t >= 1.0) {
            scheduler->cancel(*id);
            if (done)
                done();
        }
    });
    return *id;
}

void Animations::cancel(Scheduler::TimerId id)
{
    if (id)
        Scheduler::instance()->cancel(id);
}
