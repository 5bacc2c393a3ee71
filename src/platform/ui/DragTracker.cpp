/*
 * Routes mouse gestures among drag areas. All trackers share one InputChain stage and one Gesture
 * record. A left press collects the visible, enabled areas containing the receiver, innermost
 * first, and offers it to their pressed handlers. Past kSlop, the first candidate whose
 * shouldBegin agrees owns the drag and the target is released away; moved and ended then get the
 * rest. The first constructor creates the stage and the last destructor deletes it.
 */
#include "ui/DragTracker.h"

#include "foundation/Scheduler.h"
#include "ui/InputChain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace {
// Passive: no area took the drag and the rest passes untouched. Swallowed: a pressed handler took
// the press, so its moves and release are eaten.
enum class Phase { Idle, Pressed, Passive, Dragging, Swallowed };

// One mouse gesture at a time, shared by every tracker: each tracker is an application event filter,
// and a propagated event reaches the filters once per widget on its way up, so the handling below
// must give the same answer however often it sees the same event.
struct Gesture {
    Phase phase = Phase::Idle;
    // With pressGlobal, the press's identity, so a press seen again on the way up is recognised.
    quint64 timestamp = 0;
    QPointF pressGlobal;
    QPointer<QWidget> target;
    QList<QPointer<DragTracker>> candidates;
    QPointer<DragTracker> owner;
    QPointF lastGlobal;
    // On the Scheduler's clock; sample measures velocity from here.
    qint64 lastTime = 0;
    QPointF velocity;
};

Gesture &gesture()
{
    static Gesture g;
    return g;
}

// Holds the stage while any tracker lives.
QPointer<QObject> g_stage;

QList<DragTracker *> &trackers()
{
    // Registration order, which the stable sort keeps among areas of equal depth.
    static QList<DragTracker *> list;
    return list;
}

// Counts the widget itself and its ancestors: a top-level widget is 1, its child 2.
int depthOf(const QWidget *w)
{
    int d = 0;
    for (; w; w = w->parentWidget())
        ++d;
    return d;
}

// Pixels per Scheduler tick, weighting the newest step 0.8: old (1,0) and a step of 10 px in 5
// ticks, (2,0), give (1.8,0). Samples within one tick are skipped, which also avoids dividing by
// zero.
void sample(Gesture &g, QPointF global)
{
    const qint64 now = Scheduler::instance()->now();
    if (now > g.lastTime) {
        const QPointF v = (global - g.lastGlobal) / qreal(now - g.lastTime);
        g.velocity = g.velocity * 0.2 + v * 0.8;
        g.lastTime = now;
        g.lastGlobal = global;
    }
}
} // namespace

DragTracker::DragTracker(QWidget *area, Handlers handlers)
    : QObject(area)
    , m_area(area)
    , m_handlers(std::move(handlers))
{
    // One stage serves every tracker: the gesture is shared.
    if (!g_stage) {
        g_stage = new QObject(qApp);
        InputChain::add(g_stage, InputChain::Stage::Drag, &DragTracker::filterMouse);
    }
    trackers().append(this);
}

DragTracker::~DragTracker()
{
    trackers().removeAll(this);
    if (trackers().isEmpty())
        delete g_stage.data();
}

bool DragTracker::isDragging() const
{
    const Gesture &g = gesture();
    return g.phase == Phase::Dragging && g.owner == this;
}

bool DragTracker::filterMouse(const InputChain::Event &e)
{
    switch (e.event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Only widget receivers are routed; other objects pass.
        if (e.watched->isWidgetType())
            return route(static_cast<QWidget *>(e.watched), static_cast<QMouseEvent *>(e.event), e);
        return false;
    default:
        return false;
    }
}

bool DragTracker::route(QWidget *receiver, QMouseEvent *event, const InputChain::Event &e)
{
    Gesture &g = gesture();
    if (e.refused) {
        // Overtaken by something new on screen: a drag under way ends where it is, and nothing else starts.
        if (event->type() == QEvent::MouseButtonRelease && g.phase == Phase::Dragging) {
            g.phase = Phase::Idle;
            // ended gets zero velocity, so a cut drag throws nothing.
            if (QPointer<DragTracker> owner = g.owner; owner && owner->m_handlers.ended)
                owner->m_handlers.ended(QPointF());
        }
        return false;
    }
    const QPointF global = event->globalPosition();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (event->button() != Qt::LeftButton)
            return false;
        // The same press met again higher up restarts nothing and repeats the first answer.
        if (g.phase != Phase::Idle && g.timestamp == event->timestamp() && g.pressGlobal == global)
            return g.phase == Phase::Swallowed;
        g = Gesture {};
        for (DragTracker *t : trackers()) {
            QWidget *area = t->m_area;
            // While an overlay owns the input only areas inside it move.
            if (area && area->isVisible() && area->isEnabled() && InputChain::within(area, receiver)
                && (!e.owner || InputChain::within(e.owner, area)))
                g.candidates.append(t);
        }
        if (g.candidates.isEmpty())
            return false;
        // Deepest area first, so nested areas are asked before those around them.
        std::stable_sort(g.candidates.begin(), g.candidates.end(),
            [](const auto &a, const auto &b) { return depthOf(a->m_area) > depthOf(b->m_area); });
        g.phase = Phase::Pressed;
        g.timestamp = event->timestamp();
        g.pressGlobal = global;
        g.lastGlobal = global;
        g.lastTime = Scheduler::instance()->now();
        g.target = receiver;
        for (const auto &t : std::as_const(g.candidates)) {
            if (t && t->m_handlers.pressed
                && t->m_handlers.pressed(t->m_area->mapFromGlobal(global.toPoint()), receiver)) {
                g.phase = Phase::Swallowed;
                g.owner = t;
                return true;
            }
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (g.phase == Phase::Idle || g.phase == Phase::Passive)
            return false;
        if (g.phase == Phase::Swallowed)
            return true;
        // A move without the left button held passes on.
        if (!(event->buttons() & Qt::LeftButton))
            return false;
        sample(g, global);
        // Measured from the press, not from the last move, so handlers get the total movement.
        const QPoint delta = (global - g.pressGlobal).toPoint();
        if (g.phase == Phase::Pressed) {
            // The larger axis decides: (5,-7) stays under 8 and passes, (3,8) crosses.
            if (qMax(qAbs(delta.x()), qAbs(delta.y())) < kSlop)
                return false;
            for (const auto &t : std::as_const(g.candidates)) {
                if (t && t->m_area && t->m_handlers.shouldBegin && t->m_handlers.shouldBegin(delta)) {
                    g.owner = t;
                    g.phase = Phase::Dragging;
                    break;
                }
            }
            if (g.phase != Phase::Dragging) {
                // Once the slop is passed with no taker, no area gets this gesture.
                g.phase = Phase::Passive;
                return false;
            }
            // Buttons under the finger reset without firing, and areas see no tap.
            InputChain::releaseAway(g.target, Qt::LeftButton);
        }
        if (g.owner && g.owner->m_handlers.moved)
            g.owner->m_handlers.moved(delta);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (event->button() != Qt::LeftButton || g.phase == Phase::Idle)
            return false;
        const Phase phase = g.phase;
        // Idle before the handlers run, so isDragging() is already false inside ended.
        g.phase = Phase::Idle;
        if (phase == Phase::Swallowed)
            return true;
        if (phase != Phase::Dragging)
            return false;
        // A finger that stopped before lifting throws nothing.
        const bool resting = Scheduler::instance()->now() - g.lastTime > 100;
        sample(g, global);
        QPointer<DragTracker> owner = g.owner;
        if (owner && owner->m_handlers.ended)
            owner->m_handlers.ended(resting ? QPointF() : g.velocity);
        return true;
    }
    default:
        return false;
    }
}
