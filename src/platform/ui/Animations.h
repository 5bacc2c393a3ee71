#pragma once

#include "foundation/Scheduler.h"

#include <QEasingCurve>
#include <functional>

// Time-based animations driven by the Scheduler, so the manual clock of the tests drives them too.
// With instant animations on, every animation jumps to its end at once.
class Animations {
public:
    using Step = std::function<void(qreal progress)>;
    using Done = std::function<void()>;

    static void setInstant(bool instant);
    static bool isInstant();

    // Calls step with the eased progress (0..1] about every frame for ms milliseconds, then done.
    // Nothing runs once context is gone. Returns 0 when the animation finished at once.
    static Scheduler::TimerId animate(const QObject *context, int ms, Step step, Done done = {},
                                      QEasingCurve curve = QEasingCurve::Linear);
    static void cancel(Scheduler::TimerId id);

    static constexpr int kFrameMs = 16;
};
